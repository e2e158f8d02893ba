// The favourite-folder chooser (storyboard "Main", scene
// "stoayboardId_collect", titled "收藏"): the folders of "favorite/listFavo"
// after the default folder "默认", which is picked when it opens; a panel
// that creates a folder ("favorite/addFavo", names of at most 16 UTF-16
// units, no emoji) and moves above the keyboard while its name is edited;
// "确定" files the question or lesson in the picked folder
// ("remember/addOrCancelReme", "questionId" or "resolveId" by `typ`). Once
// filed, the chooser refreshes its opener (the back-pointer slots of
// `YVStudyRecordOpeners`), runs the callback and goes back; a refusal shows
// the server's text and the chooser stays. A filing or a folder creation
// in flight is not sent again. The requests keep the chooser until their
// reply, so a filing answered after the user left still refreshes the opener.
// The list is read again after each folder made, the pick kept by the
// folder's id; a reading sent before a folder made since, or older than
// the list shown, is dropped (ReadingOrder), so a late one never takes away
// a folder that is there. Nothing waits on a reading. Kept under a login
// (重新登录) into another session, the chooser reads the folders again once
// it shows: those listed were the session before's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "core/SessionReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "questions/toolbar/YVFolderChooserPage.h"
#include "records/YVFolderList.h"
#include "shell/ListSource.h"

class YVCollectViewController : public ui::ViewController,
                                public YVFolderChooserPage,
                                public ui::TextFieldDelegate,
                                public ListSource<> {
public:
    // The page names the analytics service hears, all ended on leaving.
    static constexpr const char* kPageNames[] = {"excercise_Collect",  "ExamReport_Collect", "testReport_Collect",
                                                 "Resolution_Collect", "test_Collect",       "Exam_Collect"};
    static constexpr double kRowHeight = 50;
    // Where the new-folder box rests, and how it rises over the keyboard.
    static constexpr double kPanelTop = 149;
    static constexpr double kKeyboardRoom = 216 + 50;
    static constexpr double kPanelMove = 0.3;

    void setTyp(const std::string& value) override { typ = value; }  // "0" question; "1" lesson
    void setQuestionId(const std::string& value) override { questionId = value; }
    void setModuleId(const std::string& value) override { moduleId = value; }
    void setCallabck(std::function<void()> block) override { callback = std::move(block); }

    static void outlets(ui::OutletTable<YVCollectViewController>& table);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The page the analytics service is told of for this opener; empty for none.
    std::string analyticsPageName() const;
    const YVFolderList& folders() const { return folders_; }

    // --- actions of the scene
    void newcollect_controlClick(const fnd::ObjectPtr& sender = nullptr);  // shows the new-folder panel
    void coll_controlClick(const fnd::ObjectPtr& sender = nullptr);        // closes the keyboard
    void cancel(const fnd::ObjectPtr& sender = nullptr);                   // hides the panel
    void ok(const fnd::ObjectPtr& sender = nullptr);                       // creates the folder
    void bottom_cancel(const fnd::ObjectPtr& sender = nullptr);            // goes back, filing nothing
    void bottom_ok(const fnd::ObjectPtr& sender = nullptr);                // files in the picked folder

    // --- the folder-name field
    bool textField_shouldChangeCharactersInRange_replacementString(const std::shared_ptr<ui::TextField>& field,
                                                                   ui::Range range, const std::string& string) override;
    void textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& field) override;
    bool textFieldShouldEndEditing(const std::shared_ptr<ui::TextField>& field) override;
    void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& field) override;
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& field) override;

    std::string typ;
    std::string questionId;
    std::string moduleId;
    std::function<void()> callback;
    // The picked folder's id, set when filing.
    std::string favoriteId;

    std::weak_ptr<ui::View> collectView;
    std::weak_ptr<ui::TableView> table;
    std::weak_ptr<ui::View> newcollect_view;
    std::weak_ptr<ui::TextField> newcollTF;
    std::weak_ptr<ui::Button> quxiaoBtn;
    std::weak_ptr<ui::Button> okBtn;
    std::weak_ptr<ui::Control> coll_control;

protected:
    // --- the folder table: a row a folder, kRowHeight high (the table's own row height); a tap picks it
    long rowCount() override { return static_cast<long>(folders_.count()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) override;

private:
    // The chooser's readings are of the whole list.
    static constexpr const char* kAllFolders = "";

    void fetchFolders();
    void foldersArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer);
    void created(const ServerAnswer& answer);
    void filed(const ServerAnswer& answer);
    void movePanel(double top);
    void showPanel(bool shown);

    YVFolderList folders_;
    ReadingOrder readings_;
    std::shared_ptr<SessionReader> rereads_;
    bool creating_ = false;
    bool filing_ = false;
};
