// What the six profile field editors share: their starting record (the
// stored "UserInfo"), the save button "保存" on the bar, and the one save
// road: the edited field alone goes to "user/editInfo" through the
// old-style request; a refusal shows the server's text, a transport failure
// "请求异常！", and a success writes the saved field into the stored record
// and redraws the profile editor below from it (even when this editor was
// left), then runs the editor's own step, asks the profile editor to reload
// when the editor says so, and goes back. So an editor opened again starts
// from the newest accepted value, whenever the reading after it lands. One
// save at a time: while a save is out, "保存" does nothing. An editor left
// with its save out can be opened again and save anew: an answer that lands
// after a newer save of the same field was answered is not applied (`saves`),
// so the newer value stays on the profile, in the stored record and in the
// editor opened next.
#pragma once

#include <memory>
#include <string>

#include "account/YVUserInfo.h"
#include "core/OneSendAtATime.h"
#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "shell/YVCellChooseTableViewCell.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class YVUserCenterViewController;

class YVProfileFieldEditorViewController : public ui::ViewController {
public:
    static constexpr const char* kSavePath = "user/editInfo";

    void viewDidLoad() override;
    // The save button's action.
    virtual void save() = 0;

protected:
    // The logged-in user's stored record.
    static std::shared_ptr<YVUserInfo> storedRecord();
    // Whether a save asks the screen below to reload the profile.
    virtual bool reloadsProfileOnSave() const { return true; }
    // What a success does before going back (the reply's text is at hand).
    virtual void didSave(const std::string& respDesc) { (void)respDesc; }
    // The save selector of the bar button.
    virtual std::string saveSelector() const { return "submit:"; }
    // Posts the field dictionary.
    void sendFields(const fnd::Value& fields);

    // A row of a choice table (`YVCellChooseTableViewCell::choiceRow`).
    using ChoiceRowLook = YVCellChooseTableViewCell::Look;
    static ui::TableViewCellPtr choiceRow(const ui::TableViewPtr& tableView, const ChoiceRowLook& look) {
        return YVCellChooseTableViewCell::choiceRow(tableView, look);
    }

private:
    // "保存": the editor's save, unless one is out.
    void saveTapped();
    // The order of the saves' answers, by the fields they carry: one for the
    // process, as an answer may land after its editor was left.
    static ReadingOrder& saves();
    // The save's answer, whether or not the editor or the profile editor is still there.
    static void answered(const std::weak_ptr<YVProfileFieldEditorViewController>& editor,
                         const std::weak_ptr<YVUserCenterViewController>& profile, const fnd::Value& fields,
                         const ReadingOrder::Ticket& save, const ServerAnswer& answer);
    // The profile editor this editor was opened from, if it is below.
    std::shared_ptr<YVUserCenterViewController> profileBelow();
    void saved(const std::string& respDesc);

    OneSendAtATime sends_;
};
