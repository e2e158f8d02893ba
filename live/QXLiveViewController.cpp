#include "live/QXLiveViewController.h"

#include "core/YVAppInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_SCREEN(QXLiveViewController);

namespace {

// The user-information entry as text, nothing when absent.
std::optional<std::string> infoText(const fnd::Value& info, const char* key) {
    const fnd::Value value = info[key];
    if (value.isText() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

// Every label under the view in a light grey.
void lighten(const ui::ViewPtr& view) {
    for (const auto& subview : view->subviews()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(subview)) label->setTextColor(ui::Color::white(0.85));
        lighten(subview);
    }
}

}  // namespace

std::shared_ptr<QXLiveViewController> QXLiveViewController::initWithLiveUrl(const std::string& url) {
    auto room = std::make_shared<QXLiveViewController>();
    room->_init();
    room->_mpLiveUrl = url;
    room->_isHLS = url.compare(0, 4, "http") == 0;
    return room;
}

QXLiveLessonModelPtr QXLiveViewController::lesson() const {
    if (playModel) return playModel->lesson;
    if (playBackModel) return playBackModel->lesson;
    return nullptr;
}

void QXLiveViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // The navigation bar stays for now: the picture starts under it.
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::blackColor());
    view()->accessibilityIdentifier = "liveRoom";
    const auto shown = lesson();
    if (shown) navigationItem()->title = shown->lessonTitle;
    buildPictureArea();
    if (!_isHLS) startChatSession();

    const ui::Rect bounds = view()->bounds();
    const double top = playerParentView->frame().maxY();
    std::optional<QXChatView::Messages> stored;
    if (_isHLS) stored = playBackModel ? playBackModel->chatLogs : QXChatView::Messages{};
    chatView = QXChatView::initWithFrame({0, top, bounds.width(), bounds.height() - top}, stored);
    chatView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    if (shown) chatView->lessonId = shown->id;
    chatView->delegate = std::static_pointer_cast<QXChatViewDelegate>(self<QXLiveViewController>());
    view()->insertSubviewBelowSubview(chatView, playerParentView);

    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget(self<QXLiveViewController>(), &QXLiveViewController::viewTapped);
    view()->addGestureRecognizer(tap);
}

void QXLiveViewController::buildPictureArea() {
    const double width = view()->bounds().width();
    playerParentView = std::make_shared<ui::View>(ui::Rect{0, 0, width, width * 9 / 16});
    playerParentView->setBackgroundColor(ui::Color::blackColor());
    playerParentView->accessibilityIdentifier = "livePicture";
    view()->addSubview(playerParentView);
    const auto shown = lesson();
    qxu::showPlaceholderContent(playerParentView, shown ? shown->lessonTitle : std::string("直播课堂"),
                                {{_isHLS ? "回放地址" : "直播地址", _mpLiveUrl}});
    // The placeholder's dark text would vanish on the black picture area.
    lighten(playerParentView);
}

void QXLiveViewController::startChatSession() {
    auto info = YVAppInfo::appInfo();
    const fnd::Value userId = info->userId();
    const fnd::Value userInfo = info->userInfo();
    const auto shown = lesson();
    chatViewModel = QXLiveChatListViewModel::initWithURL(
        playModel ? playModel->liveSocketUrl : std::string(),
        userId.isText() || userId.isNumber() ? userId.stringValue() : std::string(),
        // The login keeps the name as "nickName"; "nickname" wins where a record has it.
        infoText(userInfo, "nickname").value_or(infoText(userInfo, "nickName").value_or("")),
        fnd::Value(infoText(userInfo, "type").value_or("")).integerValue(),
        shown ? fnd::Value(shown->id).integerValue() : 0, infoText(userInfo, "iconName").value_or(""));
    chatViewModel->delegate = std::static_pointer_cast<QXLiveChatListViewModelDelegate>(self<QXLiveViewController>());
}

void QXLiveViewController::viewTapped() { view()->endEditing(true); }

void QXLiveViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    if (chatView) chatView->addKeyboardObeservation();
}

void QXLiveViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    if (chatViewModel) chatViewModel->quitLiveChat();
    if (chatView) chatView->removeKeyboardObsevertion();
}

void QXLiveViewController::didWillSendOneTextMessage(const std::string& text) {
    if (chatViewModel) chatViewModel->sendChatMessage(text);
}

void QXLiveViewController::didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) {
    if (chatView) chatView->newAddOneMessage(message);
}

void QXLiveViewController::didRoomSizeChanged(long long size) {
    if (chatView) chatView->setChatSize(size);
}

void QXLiveViewController::didDisConnect() {
    // The session takes the connection up again by itself, with its back-off.
}

void QXLiveViewController::didRoomLastMessageComes_leftMsgCount(const fnd::Array& messages, long long leftMsgCount) {
    if (!chatView) return;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        chatView->newAddOneMessage(QXLiveChatMessageComesModel::objectWithKeyValues(*it));
    chatView->setUnReadMessageCount(leftMsgCount);
}

void QXLiveViewController::didFinishedClass() {
    ui::AlertView::make("系统提示", "老师下课啦，同学记得巩固复习喔！",
                        std::static_pointer_cast<ui::AlertViewDelegate>(self<QXLiveViewController>()), "离开教室")
        ->show();
}

void QXLiveViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&, long) {
    fnd::NotificationCenter::defaultCenter().post(kRoomLessonEndNotification);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
