// The age editor ("年龄"): a date picker of dates up to today, starting on
// the stored birthday ("yyyy-MM-dd"; an unreadable or empty one leaves the
// picker on today and the label as described), and a label with the age
// counted as the candidates' forms count it (this year less the birth
// year), updated as the picker turns. Saving sends the picker's date as
// "birthday", showing "提交中..." while the request runs and the server's
// text after it.
#pragma once

#include <memory>

#include "account/YVProfileFieldEditorViewController.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"

class YVNianLingViewController : public YVProfileFieldEditorViewController {
public:
    std::weak_ptr<ui::DatePicker> datepicker;
    std::weak_ptr<ui::Label> age;

    void viewDidLoad() override;
    // The picker's value-changed action.
    void change();
    void save() override;
    void submit() { save(); }

    static void outlets(ui::OutletTable<YVNianLingViewController>& table);

protected:
    void didSave(const std::string& respDesc) override;

private:
    void showAge();
};
