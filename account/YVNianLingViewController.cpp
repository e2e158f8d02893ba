/*
 * Edits the birthday with a date picker capped at today, shows the resulting age as the picker
 * turns, and saves the date through the editor base's sendFields.
 */
#include "account/YVNianLingViewController.h"

#include "account/YVProfileFieldRules.h"
#include "account/YVUserProfileTexts.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVNianLingViewController);

void YVNianLingViewController::outlets(ui::OutletTable<YVNianLingViewController>& table) {
    table.outlet("datepicker", &YVNianLingViewController::datepicker)
        .outlet("age", &YVNianLingViewController::age)
        .action("change:", &YVNianLingViewController::change)
        .action("submit:", &YVNianLingViewController::submit);
}

void YVNianLingViewController::viewDidLoad() {
    YVProfileFieldEditorViewController::viewDidLoad();
    title = "年龄";
    auto picker = datepicker.lock();
    if (!picker) return;
    picker->datePickerMode = ui::DatePickerMode::Date;
    // Limits the picker to today and starts it there, so an empty or unreadable stored birthday
    // leaves today selected.
    picker->maximumDate = fnd::Date::now();
    picker->setDate(fnd::Date::now());
    fnd::Value birthday = storedRecord()->birthday;
    std::string text = birthday.isNil() ? std::string() : birthday.stringValue();
    if (text.empty()) return;
    // Created once and reused on later loads.
    static const fnd::DateFormatter format("yyyy-MM-dd");
    if (auto date = format.dateFromString(text)) {
        picker->setDate(*date);
        // Runs only when a stored birthday parses; otherwise the label keeps its interface text.
        showAge();
    }
}

void YVNianLingViewController::showAge() {
    auto picker = datepicker.lock();
    auto label = age.lock();
    if (!picker || !label) return;
    // The picker's date is formatted as a birthday before the age is counted from it against now.
    label->setText(YVUserProfileTexts::ageText(YVProfileFieldRules::birthdayText(picker->date()), fnd::Date::now()));
}

void YVNianLingViewController::change() { showAge(); }

void YVNianLingViewController::save() {
    auto picker = datepicker.lock();
    if (!picker) return;
    // The status HUD is shown before the request, and didSave replaces it with the server's text.
    ui::StatusHUD::showWithStatus("提交中...", ui::StatusHUD::MaskType::None);
    sendFields(fnd::Value(fnd::Dictionary{{"birthday", YVProfileFieldRules::birthdayText(picker->date())}}));
}

void YVNianLingViewController::didSave(const std::string& respDesc) { ui::StatusHUD::showSuccessWithStatus(respDesc); }
