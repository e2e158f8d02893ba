/*
 * Drives the user-centre tab. It keeps the shown user's id, chooses between the local record and
 * the server's record for the header, and maps menu titles to screens. viewDidLoad fills the
 * header from the local record, requests the server record and starts watching for new login
 * sessions. viewDidAppear and each new session re-read the logged-in id before refreshing. Replies
 * from the view model land in model, and updateUserInterface picks the header's source by
 * comparing userId with the logged-in id. Menu rows are matched by their title text, not by
 * position.
 */
#include "account/QXUserCenter_RootViewController.h"

#include <functional>
#include <map>

#include "account/QXUserCenter_ViewModel.h"
#include "core/YVReviewCentrePage.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/netimage/URLImage.h"

QD_REGISTER_SCREEN(QXUserCenter_RootViewController);
QD_REGISTER_OUTLETS(QXUserCenter_RootViewController);

namespace {

constexpr const char* kAvatarPlaceholder = "默认图_头像";

// Nil and null both set empty text, so a missing field clears the label instead of leaving earlier
// text.
void setText(const std::weak_ptr<ui::Label>& label, const fnd::Value& value) {
    auto strong = label.lock();
    if (!strong) return;
    strong->setText(value.isNil() || value.isNull() ? std::string() : value.stringValue());
}

// The record's "nickname"; a login's record, which the profile editor has not
// rewritten yet, names it "nickName", and a user without one shows the account.
fnd::Value displayName(const fnd::Value& record) {
    for (const char* key : {"nickname", "nickName", "userName"}) {
        fnd::Value name = record.safeObjectForKey(key);
        // A key counts only when its text is non-empty. An empty "nickname" falls through to
        // "nickName", then to "userName"; if all three are empty, the label is cleared.
        if (!name.isNil() && !name.stringValue().empty()) return name;
    }
    return {};
}

std::string loggedInUserId() { return YVAppInfo::appInfo()->userId().stringValue(); }

}  // namespace

void QXUserCenter_RootViewController::outlets(ui::OutletTable<QXUserCenter_RootViewController>& table) {
    table.outlet("headerView", &QXUserCenter_RootViewController::headerView)
        .outlet("iconView", &QXUserCenter_RootViewController::iconView)
        .outlet("nicknameLabel", &QXUserCenter_RootViewController::nicknameLabel)
        .outlet("remarkLabel", &QXUserCenter_RootViewController::remarkLabel)
        .outlet("agreeCountLabel", &QXUserCenter_RootViewController::agreeCountLabel)
        .outlet("fansCountLabel", &QXUserCenter_RootViewController::fansCountLabel)
        .outlet("attentionUserCountLabel", &QXUserCenter_RootViewController::attentionUserCountLabel)
        .outlet("systemCountView", &QXUserCenter_RootViewController::systemCountView);
}

void QXUserCenter_RootViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    // The header view is held strongly by its field and is attached only when both it and the
    // table exist.
    if (auto table = tableView(); table && headerView) table->setTableHeaderView(headerView);
    // userId must be set before preUpdateUserInterface and the request, since both read it. This
    // overwrites any id given through setUserId before the view loaded.
    userId = loggedInUserId();
    preUpdateUserInterface();
    requestGetUserInfoData();
    // Titles drive the section counts, the row counts and the selection lookup, so their order and
    // text must match the static cells.
    titles = {{"个人资料"},
              {"系统设置", "系统消息"},
              {"我的笔记", "错题本", "答题历史", "我的收藏", "我的点评"},
              {"退出登录"}};
    // The watcher is kept in sessionReads_, and readForSession is the callback handed to it.
    sessionReads_ = SessionReader::watch(self<QXUserCenter_RootViewController>(),
                                         fnd::bindToOwner<>(this, &QXUserCenter_RootViewController::readForSession));
}

void QXUserCenter_RootViewController::viewDidAppear(bool animated) {
    QXUTableViewController::viewDidAppear(animated);
    // Re-read on every appearance, so the header follows a changed login; no new request is made
    // here.
    userId = loggedInUserId();
    updateUserInterface();
}

void QXUserCenter_RootViewController::requestGetUserInfoData() {
    // The reply may come after the screen was closed; it still updates it.
    auto screen = self<QXUserCenter_RootViewController>();
    QXUserCenter_ViewModel::sharedViewModel()->requestGetUserInfoWithUserId(
        userId, [screen](const std::shared_ptr<QXHttpObject>& envelope) {
            // Asked for the session before: the header stays as it is.
            if (envelope->sessionEnded) return;
            if (envelope->isValid()) {
                screen->model = envelope->data.objectAs<QXUserCenterInfoModel>();
            } else {
                // The server's own text wins; an empty or missing respDesc shows
                // kRecordFailedText. Either way model keeps the last valid record.
                const std::string said = textfields::textOrEmpty(envelope->respDesc);
                screen->showHUDWithText(said.empty() ? kRecordFailedText : said);
            }
            // This runs for both valid and refused replies, so a refusal still redraws the header
            // from whatever model holds.
            screen->updateUserInterface();
        });
}

void QXUserCenter_RootViewController::readForSession() {
    // Read first, so the reset and refresh below compare against the new user.
    userId = loggedInUserId();
    // The record read for the user before is none of the new user's.
    model.reset();
    // userId now equals the logged-in id, so this fills the header from the local record; the
    // request then fetches the server record into model.
    updateUserInterface();
    requestGetUserInfoData();
}

// When userId came from loggedInUserId (at load, on appearance or at a new session), this holds
// until setUserId changes it.
bool QXUserCenter_RootViewController::showsLoggedInUser() const { return userId == loggedInUserId(); }

void QXUserCenter_RootViewController::preUpdateUserInterface() {
    if (showsLoggedInUser()) fillHeaderFromLocalRecord();
}

void QXUserCenter_RootViewController::updateUserInterface() {
    if (showsLoggedInUser()) {
        fillHeaderFromLocalRecord();
    } else {
        fillHeaderFromModel();
    }
}

// The three count labels are left untouched here; only fillHeaderFromModel writes them.
void QXUserCenter_RootViewController::fillHeaderFromLocalRecord() {
    auto appInfo = YVAppInfo::appInfo();
    fnd::Value record = appInfo->userInfo();
    showAvatar(record.safeObjectForKey("iconName"));
    setText(nicknameLabel, displayName(record));
    setText(remarkLabel, record["remark"]);
    // The badge hides below 1 and shows from 1 up: a count of 0 hides it, a count of 3 shows it.
    if (auto badge = systemCountView.lock()) badge->setHidden(appInfo->sysMsgCount().integerValue() < 1);
}

void QXUserCenter_RootViewController::fillHeaderFromModel() {
    // Without a model every label clears and the avatar falls back to the placeholder image.
    showAvatar(model ? model->headUrl : fnd::Value());
    setText(nicknameLabel, model ? model->nickName : fnd::Value());
    setText(remarkLabel, model ? model->intro : fnd::Value());
    setText(fansCountLabel, model ? model->fansCount : fnd::Value());
    setText(attentionUserCountLabel, model ? model->attentionUserCount : fnd::Value());
    setText(agreeCountLabel, model ? model->agreeCount : fnd::Value());
}

void QXUserCenter_RootViewController::showAvatar(const fnd::Value& address) {
    auto icon = iconView.lock();
    if (!icon) return;
    auto placeholder = ui::Image::imageNamed(kAvatarPlaceholder);
    // A nil address and an empty text both end in the placeholder, with no network load.
    std::string url = address.isNil() ? std::string() : address.stringValue();
    if (url.empty()) {
        icon->setImage(placeholder);
        return;
    }
    netimage::setImageWithURL(icon, url, placeholder);
}

long QXUserCenter_RootViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(titles.size());
}

long QXUserCenter_RootViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    // A section out of range yields 0 rows instead of indexing past titles.
    return section >= 0 && section < static_cast<long>(titles.size())
               ? static_cast<long>(titles[static_cast<std::size_t>(section)].size())
               : 0;
}

void QXUserCenter_RootViewController::openReviewCentre(long typeId) {
    auto navigation = navigationController();
    auto screen = screens::instantiate("Main", "YVFuXiViewController");
    // Both the navigation controller and the page cast must succeed, otherwise nothing is pushed.
    auto page = screens::as<YVReviewCentrePage>(screen, "Main/YVFuXiViewController");
    if (!navigation || !page) return;
    // The typeId is set before the push; the four record rows differ only in this value, 1 to 4.
    page->setTypeId(fnd::Value(typeId));
    navigation->pushViewController(screen, true);
}

void QXUserCenter_RootViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr&,
                                                                        const ui::IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(titles.size())) return;
    const auto& section = titles[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(section.size())) return;
    const std::string& title = section[static_cast<std::size_t>(indexPath.row)];
    // The map is rebuilt on each tap. A title with no entry falls through the find below and does
    // nothing.
    const std::map<std::string, std::function<void()>> actions{
        {"个人资料", [this] { screens::pushScene(*this, "Main", "YVUserCenterViewController", true); }},
        {"系统设置", [this] { screens::pushScene(*this, "Main", "YVEditViewController", true); }},
        {"系统消息", [this] { screens::pushScene(*this, "QXSystemMsgMain", "QXSystemMsgMainViewController", true); }},
        {"我的笔记", [this] { openReviewCentre(1); }},
        {"错题本", [this] { openReviewCentre(3); }},
        {"答题历史", [this] { openReviewCentre(4); }},
        {"我的收藏", [this] { openReviewCentre(2); }},
        // A video class the account folder does not link: made by its name, as newThis would.
        {"我的点评", [this] { screens::pushScene(*this, "QXVideo", "QXVideo_MyCommentViewController", true); }},
        {"退出登录", [] { WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification"); }},
    };
    if (auto it = actions.find(title); it != actions.end()) it->second();
}
