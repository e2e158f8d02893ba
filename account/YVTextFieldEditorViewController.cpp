/*
 * Shared text editor for the nickname and the signature: it loads the stored value into the field,
 * vetoes emoji and over-long edits while typing, and on save strips emoji, checks the text and
 * sends one {fieldKey: text} dictionary through sendFields. Each subclass supplies its limit here,
 * 12 for the nickname and 40 for the signature.
 */
#include "account/YVTextFieldEditorViewController.h"

#include "account/YVProfileFieldRules.h"
#include "platform/foundation/Text.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_OUTLETS(YVTextFieldEditorViewController);
QD_REGISTER_UI_CLASS(YVNiChengViewController);
QD_REGISTER_UI_CLASS(YVGeXinQianMingViewController);

void YVTextFieldEditorViewController::outlets(ui::OutletTable<YVTextFieldEditorViewController>& table) {
    table.outlet("nametf", &YVTextFieldEditorViewController::nametf)
        .action("submit:", &YVTextFieldEditorViewController::submit);
}

std::size_t YVNiChengViewController::limit() const { return YVProfileFieldRules::kNicknameLimit; }

std::size_t YVGeXinQianMingViewController::limit() const { return YVProfileFieldRules::kSignatureLimit; }

void YVTextFieldEditorViewController::viewDidLoad() {
    YVProfileFieldEditorViewController::viewDidLoad();
    auto field = nametf.lock();
    if (!field) return;
    field->delegate = self<ui::TextFieldDelegate>();
    field->becomeFirstResponder();
    fnd::Value stored = storedValue(*storedRecord());
    // A nil or empty stored value leaves the field's text untouched.
    if (!stored.isNil() && !stored.stringValue().empty()) field->setText(stored.stringValue());
}

bool YVTextFieldEditorViewController::textField_shouldChangeCharactersInRange_replacementString(
    const std::shared_ptr<ui::TextField>& textField, ui::Range range, const std::string& string) {
    if (YVProfileFieldRules::editTypesEmoji(string)) {
        ui::StatusHUD::showErrorWithStatus(YVProfileFieldRules::kEmojiMessage);
        // Both refusals end editing, so the keyboard goes away as the status is shown.
        textField->resignFirstResponder();
        return false;
    }
    // With limit 12 and 12 units already typed, inserting one character at the end gives 13 and is
    // refused.
    if (YVProfileFieldRules::editExceedsLimit(textField->text(), range, string, limit())) {
        ui::StatusHUD::showErrorWithStatus(limitMessage());
        view()->endEditing(true);
        return false;
    }
    return true;
}

void YVTextFieldEditorViewController::save() {
    auto field = nametf.lock();
    if (!field) return;
    // Emoji are stripped before the checks, and the field shows the cleaned text even when the
    // save is then refused.
    std::string cleaned = fnd::text::removingEmoji(field->text());
    field->setText(cleaned);
    if (auto refusal = YVProfileFieldRules::textRefusal(cleaned, limit(), limitMessage())) {
        ui::StatusHUD::showErrorWithStatus(*refusal);
        return;
    }
    sendFields(fnd::Value(fnd::Dictionary{{fieldKey(), cleaned}}));
}
