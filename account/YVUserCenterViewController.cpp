/*
 * Drives the profile screen. On each appearance it sends "user/info", and an answer that the
 * shared ReadingOrder still accepts is written to user defaults by storeProfile. createUI then
 * rebuilds `userInfo` from that stored record and reloads the table, whose rows take their titles
 * from kRowTitles, their values from YVUserProfileTexts, and their segues from kRowSegues. A
 * tapped picture button sets `type` and offers an action sheet; the picked image is saved to one
 * shared file and uploaded, at once for the avatar or through the crop editor for the background.
 * Each upload answer marks a profile change in `readings` and reloads, so the new picture comes
 * back with the next reading.
 */
#include "account/YVUserCenterViewController.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "account/YVUserProfileTexts.h"
#include "account/YVZhangHuSafeTableViewCell.h"
#include "core/ServerRequest.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/MultipartFormData.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableViewCell.h"

QD_REGISTER_UI_CLASS(YVUserCenterViewController);

namespace {

constexpr const char* kInfoPath = "user/info";
constexpr const char* kUploadPath = "user/uploadUserIcon";
// Shown when the reading fails, or when a refusal carries no text of its own.
constexpr const char* kLoadFailed = "个人资料加载失败";
constexpr const char* kPictureName = "123";
// The one item of the profile's readings: the whole record.
constexpr const char* kProfile = "";
// Must match the length of both kRowTitles and kRowSegues; titleForRow and the row selection check
// indexes against it.
constexpr long kRowCount = 7;

// The one file every picked picture is written to, read by the upload.
std::string& uploadPathVariable() {
    // A function-local static, so there is one path for every instance; it stays empty until
    // saveImage first runs.
    static std::string path;
    return path;
}

// How many pictures were written to that file: an upload's answer removes
// the file only while it still holds the picture that upload sent, not one
// picked since and still to go.
std::uint64_t& picturesSaved() {
    // Each saveImage adds one, and upload captures the value at sending time. Example: a save
    // makes it 1 and upload A goes with 1; a second save makes it 2 before A is answered; A's
    // answer then sees 2, not 1, and leaves the file for the second upload.
    static std::uint64_t count = 0;
    return count;
}

// Index i of both tables describes row i, in the same order as the cases 0 to 6 of valueForRow.
const char* const kRowTitles[kRowCount] = {"选择考区", "昵称", "个性签名", "性别", "年龄", "教育程度", "基层经验"};
const char* const kRowSegues[kRowCount] = {"xuanzekaoqu", "nicheng",       "gexinqianming", "xingbie",
                                           "nianling",    "jiaoyuchengdu", "jicengjiaoyu"};

// Both nil and null give "", so a missing field shows as empty; every other value gives its
// stringValue.
std::string textOf(const fnd::Value& value) {
    return value.isNil() || value.isNull() ? std::string() : value.stringValue();
}

// The profile as it is stored: every value kept, a missing or null one as
// "", and never a password.
fnd::Value storedProfile(const fnd::Value& data) {
    // Starts empty, so a `data` that is not a dictionary stores an empty record.
    fnd::Dictionary copy;
    if (data.isDictionary()) {
        for (const auto& [key, value] : data.dictionary()) {
            if (key == "password") continue;
            // Read again through safeObjectForKey rather than taken from the loop, so that a null
            // value comes back nil and is stored as "".
            fnd::Value safe = data.safeObjectForKey(key);
            copy.set(key, safe.isNil() ? fnd::Value("") : safe);
        }
    }
    return fnd::Value(std::move(copy));
}

// Writes the profile reply's entries; a value missing from `data` removes its entry.
void storeProfile(const fnd::Value& data) {
    auto& defaults = fnd::UserDefaults::standard();
    // Groups the writes below; a failed commit is only logged, and the caller still goes on to
    // redraw.
    fnd::UserDefaults::Batch batch(defaults);
    fnd::Value userId = data.safeObjectForKey("userId");
    defaults.setObject(data.safeObjectForKey("provinceCount"), "ProvinceCount");
    defaults.setObject(data.safeObjectForKey("sysMsgCount"), "SysMsgCount");
    defaults.setObject(storedProfile(data), "UserInfo");
    // Kept as its string form, so a numeric id is stored as text.
    defaults.setObject(userId.isNil() ? fnd::Value() : fnd::Value(userId.stringValue()), "UserID");
    defaults.setObject(data.safeObjectForKey("userName"), "UserName");
    defaults.setObject(data.safeObjectForKey("provinces"), "Provinces");
    if (!batch.commit()) fnd::logWarning("%@: the profile could not be stored", kInfoPath);
}

// Builds one header button that shows a picture from a URL; the identifier lets the button be
// found by that name.
std::shared_ptr<netimage::URLImageButton> pictureButton(const ui::Rect& frame, const std::string& identifier) {
    auto button = std::make_shared<netimage::URLImageButton>();
    button->setFrame(frame);
    button->accessibilityIdentifier = identifier;
    // The picture fills the button, cut to its shape, whatever its own size.
    button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
    button->imageView()->setClipsToBounds(true);
    return button;
}

}  // namespace

// Binds the outlet "table" to the weak `table` member, which every use checks with lock().
void YVUserCenterViewController::outlets(ui::OutletTable<YVUserCenterViewController>& outletTable) {
    outletTable.outlet("table", &YVUserCenterViewController::table);
}

void YVUserCenterViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = "个人资料";
    if (auto tableView = table.lock()) {
        // The controller is its own data source and delegate, so the row count, the cells and the
        // selection all come from the methods below.
        tableView->setDataSource(self<ui::TableViewDataSource>());
        tableView->setDelegate(self<ui::TableViewDelegate>());
        tableView->setTableFooterView(std::make_shared<ui::View>(ui::Rect{}));
    }
    // buildHeader must come first: createUI fills the two picture buttons only when they exist.
    // Running createUI here shows the stored record before the reload started in viewWillAppear is
    // answered.
    buildHeader();
    createUI();
}

void YVUserCenterViewController::buildHeader() {
    // The header spans the screen width and is kHeaderHeight (235) tall. The background button is
    // 180 tall at the top, and the 70 by 70 avatar at (10, 145) overlaps its lower edge by 35; the
    // half-point line sits at y 234.
    double width = ui::Screen::mainScreen().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("line.png"));
    line->setFrame({15, 234, 305, 0.5});
    header->addSubview(line);
    bgImgView = pictureButton({0, 0, width, 180}, "profileBackground");
    bgImgView->addTarget(self<YVUserCenterViewController>(), "changebgImg", &YVUserCenterViewController::changebgImg,
                         ui::ControlEvent::TouchUpInside);
    header->addSubview(bgImgView);
    userImgView = pictureButton({10, 145, 70, 70}, "profileAvatar");
    // A radius of 35 is half the 70-point side, so the avatar is drawn as a circle once clipping
    // is on.
    userImgView->layer().setCornerRadius(35);
    userImgView->setClipsToBounds(true);
    userImgView->addTarget(self<YVUserCenterViewController>(), "changeUserImg",
                           &YVUserCenterViewController::changeUserImg, ui::ControlEvent::TouchUpInside);
    header->addSubview(userImgView);
    if (auto tableView = table.lock()) tableView->setTableHeaderView(header);
}

void YVUserCenterViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Runs on every appearance, so coming back from a field editor's segue shows the server's
    // current values.
    loaduserInfo();
}

void YVUserCenterViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // The back swipe is turned off while this screen shows, and viewWillDisappear turns it on
    // again.
    if (auto navigation = navigationController()) navigation->interactivePopGestureRecognizer()->setEnabled(false);
}

void YVUserCenterViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->interactivePopGestureRecognizer()->setEnabled(true);
}

ReadingOrder& YVUserCenterViewController::readings() {
    static ReadingOrder order;
    return order;
}

void YVUserCenterViewController::fieldsSaved(const fnd::Value& fields) {
    // Starts from the stored record, or an empty dictionary when none is stored, and overwrites
    // only the saved keys. Example: fields {"userId": 7, "nickname": "A"} set nickname to "A" and
    // leave the stored userId entry as it was.
    fnd::Value record = YVAppInfo::appInfo()->userInfo();
    fnd::Dictionary entries = record.isDictionary() ? record.dictionary() : fnd::Dictionary{};
    // Kept as text, as the profile's reply gives them; the user id a save
    // carries says whose record it is and is no field of it.
    for (const auto& [key, value] : fields.dictionary())
        if (key != "userId") entries.set(key, fnd::Value(textOf(value)));
    fnd::UserDefaults::standard().setObject(fnd::Value(std::move(entries)), "UserInfo");
    // Marks a change as answered, so that take drops, in loaduserInfo, any reading sent before
    // this point.
    readings().changeAnswered(kProfile);
}

void YVUserCenterViewController::loaduserInfo() {
    // The reply redraws only through `show`, the bindToOwner wrapper around createUI; storing the
    // profile does not use the controller.
    auto show = fnd::bindToOwner<>(this, &YVUserCenterViewController::createUI);
    // The token for this reading, taken before sending; the answer hands it back to take, which
    // decides whether the answer may still write.
    auto reading = readings().sending(kProfile);
    // Not bound to the screen: the profile is kept even when the screen was left.
    // Only a record replaces the stored one: a "data" that is missing or of
    // another kind would write nothing over the user id and end the session.
    ServerRequest{kInfoPath, fnd::Dictionary{}, ServerRequest::Road::OldStyle, ServerRequest::Data::Dictionary}.send(
        [show, reading](const ServerAnswer& answer) {
            // Asked for the session before: nothing is stored, and the rows stay.
            if (sessionEnded(answer)) return;
            // On failure a refused request shows the server's text, or kLoadFailed when it has
            // none, and any other failure shows kLoadFailed. Nothing is stored, but show still
            // redraws from the stored record.
            if (!answer) {
                const ServerError& error = answer.error();
                fnd::logWarning("%@: %@", kInfoPath, error.summary());
                ui::StatusHUD::showErrorWithStatus(error.refused() ? error.textOr(kLoadFailed) : kLoadFailed);
            } else if (!readings().take(reading)) {
                return;  // older than what a newer change or reading left
            } else {
                storeProfile(answer->data());
            }
            // Reached both after a failure and after a store; an answer dropped by take returns
            // before this and redraws nothing.
            show();
        });
}

void YVUserCenterViewController::createUI() {
    // Rebuilt from the stored record on each call; valueForRow reads only this copy.
    userInfo = YVUserInfo::withDict(YVAppInfo::appInfo()->userInfo());
    if (bgImgView) {
        bgImgView->setPlaceholderImage(ui::Image::imageNamed("image_advert_default-640.png"));
        // The placeholder is set before the URL, and a missing field gives the URL "".
        bgImgView->setImageURL(textOf(userInfo->background));
    }
    if (userImgView) {
        userImgView->setPlaceholderImage(ui::Image::imageNamed("default_image.png"));
        userImgView->setImageURL(textOf(userInfo->iconName));
    }
    if (auto tableView = table.lock()) tableView->reloadData();
}

// One section is assumed, so the section argument is ignored.
long YVUserCenterViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return kRowCount; }

std::string YVUserCenterViewController::titleForRow(long row) const {
    // An index outside 0 to 6 gives "" instead of reading past the table.
    return row >= 0 && row < kRowCount ? kRowTitles[row] : "";
}

std::string YVUserCenterViewController::valueForRow(long row) const {
    // Until createUI has run, `userInfo` is null and every row shows no value.
    if (!userInfo) return {};
    switch (row) {
    // The regions come from the app info's provinces, not from `userInfo`.
    case 0: return YVUserProfileTexts::regionsText(YVAppInfo::appInfo()->provinces());
    case 1: {
        // The login's record names it "nickName"; the profile's reply "nickname".
        std::string nickname = textOf(userInfo->nickname);
        if (nickname.empty()) nickname = textOf(YVAppInfo::appInfo()->userInfo().safeObjectForKey("nickName"));
        return nickname;
    }
    case 2: return textOf(userInfo->remark);
    case 3: return YVUserProfileTexts::sexText(userInfo->sex);
    // The age is computed against the current date on every redraw.
    case 4: return YVUserProfileTexts::ageText(userInfo->birthday, fnd::Date::now());
    case 5: return YVUserProfileTexts::educationText(userInfo->education);
    case 6: return YVUserProfileTexts::workExperienceText(userInfo->basicWorkExp, userInfo->basicWorkYear);
    default: return {};
    }
}

ui::TableViewCellPtr YVUserCenterViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                                 const ui::IndexPath& indexPath) {
    // A cell of another class still gets the selection style and the identifier but keeps its
    // texts unset.
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Built from the row index, so the nickname row becomes "profileRow.1".
    cell->accessibilityIdentifier = fnd::format("profileRow.%ld", indexPath.row);
    if (auto row = std::dynamic_pointer_cast<YVZhangHuSafeTableViewCell>(cell)) {
        if (auto name = row->name1.lock()) name->setText(titleForRow(indexPath.row));
        if (auto value = row->name2.lock()) value->setText(valueForRow(indexPath.row));
    }
    return cell;
}

void YVUserCenterViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr&,
                                                                   const ui::IndexPath& indexPath) {
    // Rows out of range are ignored; otherwise the row picks its segue, so row 2 performs
    // "gexinqianming".
    if (indexPath.row >= 0 && indexPath.row < kRowCount) performSegueWithIdentifier(kRowSegues[indexPath.row], nullptr);
}

void YVUserCenterViewController::changebgImg() {
    // The picker callback reads "2" and sends the picture to the background crop editor;
    // onPostData also sends it as the upload's "type".
    type = "2";
    ui::ActionSheet::make("选择图片", self<ui::ActionSheetDelegate>(), "取消", "", {"相册", "拍摄"})
        ->showInView(view());
}

void YVUserCenterViewController::changeUserImg() {
    // "1" selects the avatar branch of the picker callback.
    type = "1";
    ui::ActionSheet::make("选择图片", self<ui::ActionSheetDelegate>(), "取消", "", {"相册", "拍摄"})
        ->showInView(view());
}

void YVUserCenterViewController::actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet,
                                                                  long buttonIndex) {
    // Cancel is checked first, so a cancel button whose index were 0 or 1 would never open a
    // picker. Index 0 ("相册") opens the library and 1 ("拍摄") the camera.
    if (sheet && buttonIndex == sheet->cancelButtonIndex()) {
        fnd::log("取消");
    } else if (buttonIndex == 0) {
        LocalPhoto();
    } else if (buttonIndex == 1) {
        takePhoto();
    }
}

void YVUserCenterViewController::takePhoto() {
    auto status = ui::ImagePickerController::cameraAuthorizationStatus();
    // Restricted or Denied, or a device without a camera, shows the alert and no picker; any other
    // status goes on to the picker.
    bool refused =
        status == ui::CameraAuthorizationStatus::Restricted || status == ui::CameraAuthorizationStatus::Denied;
    if (refused || !ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) {
        ui::AlertView::make("相机访问受限", "请在设置中打开权限", self<ui::AlertViewDelegate>(), "确定", {})->show();
        return;
    }
    showPicker(ui::ImagePickerSourceType::Camera);
}

void YVUserCenterViewController::LocalPhoto() { showPicker(ui::ImagePickerSourceType::PhotoLibrary); }

void YVUserCenterViewController::showPicker(ui::ImagePickerSourceType source) {
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = source;
    // With editing on, the info carries an edited image, which is the one the callback reads.
    picker->allowsEditing = true;
    picker->delegate = self<ui::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void YVUserCenterViewController::imagePickerController_didFinishPickingMediaWithInfo(
    const std::shared_ptr<ui::ImagePickerController>& picker, const fnd::Value& info) {
    // Any media type other than an image ends the callback here.
    if (info[ui::kImagePickerMediaType].stringValue() != ui::kImagePickerMediaTypeImage) return;
    auto image = info[ui::kImagePickerEditedImage].objectAs<ui::Image>();
    // Without an edited image the picker is dismissed and nothing is saved.
    if (!image) {
        picker->dismissViewControllerAnimated(true);
        return;
    }
    fnd::log("%f   %f", image->size().width, image->size().height);
    // Only a `type` whose integerValue is 1 takes the avatar branch; "2", "", or any other value
    // goes to the background editor.
    if (fnd::Value(type).integerValue() == 1) {
        // Scaled to 400 pixels wide, so an 800 by 600 picture becomes 400 by 300. The crop view is
        // built on it and its croppedImage is taken at once, without the view being added anywhere
        // here, so the crop is the view's starting one.
        auto scaled = imageWithImageSimple(image, {kAvatarWidth, kAvatarWidth});
        cropView = std::make_shared<ui::CropView>(ui::Rect{0, 0, kAvatarWidth, kAvatarWidth}, scaled, 1.0);
        cropView->layer().setBorderWidth(1.0);
        cropView->layer().setBorderColor(ui::Color::darkGrayColor());
        cropView->setCropBorderWidth(3.0);
        // The name is kPictureName plus ".jpg" in Documents, which replaces any earlier picture in
        // that file.
        saveImage(cropView->croppedImage(), fnd::format("%@%@", kPictureName, ".jpg"));
        // As the avatar it was picked as, whatever picture button is tapped meanwhile.
        fnd::performAfterDelay(self<YVUserCenterViewController>(), "onPostData", 1.0,
                               [this, picked = type] { upload(picked); });
    } else {
        // The background goes to the editor at ratio 1.8; when the editor calls
        // submitBackGroundImg, that call saves and uploads the picture.
        auto editor = std::make_shared<YVImgEditViewController>();
        editor->delegate = self<YVImgEditViewControllerDelegate>();
        editor->img = image;
        editor->ratio = kBackgroundRatio;
        if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
    }
    // Dismissed after the avatar's upload is scheduled or the editor is pushed.
    picker->dismissViewControllerAnimated(true);
}

void YVUserCenterViewController::submitBackGroundImg(const ui::ImagePtr& image) {
    // Saved to the same file the avatar uses. The upload is scheduled with a delay of 0 and sends
    // the `type` current when it runs.
    saveImage(image, fnd::format("%@%@", kPictureName, ".jpg"));
    fnd::performAfterDelay(self<YVUserCenterViewController>(), "onPostData", 0,
                           &YVUserCenterViewController::onPostData);
}

ui::ImagePtr YVUserCenterViewController::imageWithImageSimple(const ui::ImagePtr& image, ui::Size size) {
    // A null picture or one with zero width is returned unchanged, which also keeps the division
    // below from dividing by zero.
    if (!image || image->size().width <= 0) return image;
    // The height is scaled by the same factor, so 1000 by 500 at width 400 becomes 400 by 200.
    ui::Size target{size.width, image->size().height * size.width / image->size().width};
    ui::ImageContext context(target, false, 1);
    image->drawInRect({{0, 0}, target});
    return context.image();
}

void YVUserCenterViewController::saveImage(const ui::ImagePtr& image, const std::string& name) {
    fnd::log("===TMP_UPLOAD_IMG_PATH===%@", uploadPathVariable());
    // A null picture gives empty bytes, yet the path and the count below are still updated.
    fnd::Data bytes = image ? image->pngData() : fnd::Data();
    std::filesystem::path path = fnd::sandbox::documents() / name;
    // Both the path and the count change before the write, so they change even when the write
    // fails, and that failure is only logged.
    uploadPathVariable() = path.string();
    ++picturesSaved();
    fnd::log("===new fullPathToFile===%@", path.string());
    fnd::log("===new FileName===%@", path.filename().string());
    // The candidate's picture: readable by them alone, and only until the server has it.
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!fnd::writeFileAtomically(path, content, /*ownerOnly=*/true))
        fnd::logWarning("the picture could not be written to %@", path.string());
}

// Read when the upload is sent, so it is the path of the latest save.
std::string YVUserCenterViewController::uploadPath() { return uploadPathVariable(); }

// Sends the `type` as it stands when the call runs.
void YVUserCenterViewController::onPostData() { upload(type); }

void YVUserCenterViewController::upload(const std::string& pictureType) {
    // Copied now; both the form closure and the answer use this copy.
    std::string path = uploadPath();
    ServerRequest request{kUploadPath, fnd::Dictionary{{"type", pictureType}}};
    request.parts = [path](net::MultipartFormData& form) {
        // A file that cannot be read is only logged here; the closure itself does not stop the
        // request.
        if (auto error = form.appendPartWithFileURL(path, "files[]")) {
            fnd::logWarning("%@: the picture could not be read: %@", kUploadPath, error->localizedDescription());
        }
    };
    auto reload = fnd::bindToOwner<>(this, &YVUserCenterViewController::loaduserInfo);
    // Not bound to the screen: the copy goes once the server has the picture, also when the screen was left.
    request.send([reload, path, sent = picturesSaved()](const ServerAnswer& answer) {
        if (!answer) {
            // When failed() holds, the fixed text is shown; otherwise the server's text is shown,
            // with the fixed text as fallback. A failure leaves both the file and the readings
            // untouched.
            ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? "网络较差上传失败"
                                                                       : answer.error().textOr("网络较差上传失败"));
            return;
        }
        std::error_code error;
        // With an error_code, a missing file or a failed removal does not throw and is ignored.
        if (picturesSaved() == sent) std::filesystem::remove(path, error);
        // The change is marked before the reload, so readings sent earlier are dropped while the
        // reload's own reading, sent after, can be taken.
        readings().changeAnswered(kProfile);
        reload();
    });
}
