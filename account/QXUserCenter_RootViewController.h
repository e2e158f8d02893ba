// The user centre, the tab shell's third tab (scene
// "QXUserCenter_RootViewController" of the storyboard "QXUserCenter"): a
// header with the user's avatar, nickname, signature and unread-message
// badge, and a menu of static cells leading to the profile editor, the
// settings, the system messages, the four study-record lists, the user's
// own video comments and the logout.
//
// While the user shown is the logged-in one the header comes from the local
// record ("UserInfo", "SysMsgCount"); otherwise from the server's record of
// that user ("userInfo/info"), which also fills the three count labels.
//
// As the third tab it lives on from one login session into the next (under
// the login screen after 退出登录): after another login it shows the new
// user and reads their record again, at once when it shows, else when it
// next does; the record of the session before is let go, and a reply to it
// that was dropped with its session changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/QXUserCenterInfoModel.h"
#include "core/QXHttpObject.h"
#include "core/SessionReader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/QXUTableViewController.h"
#include "shell/QXUserCenterScreen.h"

class QXUserCenter_RootViewController : public QXUTableViewController, public QXUserCenterScreen {
public:
    // Said for a refused record whose reply gives no text of its own.
    static constexpr const char* kRecordFailedText = "用户信息加载失败";

    void setUserId(const std::string& userId) override { this->userId = userId; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Asks for the record of `userId`; the reply keeps a valid record in
    // `model` (else shows the server's text, or kRecordFailedText when it
    // gives none) and refreshes the header.
    void requestGetUserInfoData();
    // Another login: the logged-in user's header and record, read anew.
    void readForSession();
    // The header from the local record when `userId` is the logged-in user; else nothing.
    void preUpdateUserInterface();
    // The header from the local record when `userId` is the logged-in user; else from `model`.
    void updateUserInterface();

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;

    // The id of the user whose centre is shown; "" when nobody is logged in.
    std::string userId;
    // The menu, by section; set when the view loads, in the order of the static cells.
    std::vector<std::vector<std::string>> titles;
    // The last valid record of the server; nothing until one arrives.
    std::shared_ptr<QXUserCenterInfoModel> model;

    std::shared_ptr<ui::View> headerView;  // the table's header, a top-level object of the scene
    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> nicknameLabel;
    std::weak_ptr<ui::Label> remarkLabel;
    std::weak_ptr<ui::Label> agreeCountLabel;
    std::weak_ptr<ui::Label> fansCountLabel;
    std::weak_ptr<ui::Label> attentionUserCountLabel;
    std::weak_ptr<ui::ImageView> systemCountView;  // the unread-message badge

    static void outlets(ui::OutletTable<QXUserCenter_RootViewController>& table);

private:
    bool showsLoggedInUser() const;
    void fillHeaderFromLocalRecord();
    void fillHeaderFromModel();
    void showAvatar(const fnd::Value& address);
    void openReviewCentre(long typeId);

    std::shared_ptr<SessionReader> sessionReads_;
};
