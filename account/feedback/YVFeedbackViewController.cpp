/*
 * Runs the feedback form. Text-view delegate calls go through YVFeedbackRules, which accepts or
 * refuses each edit and drives the counter and placeholder. A photo button opens an action sheet
 * and then a picker; the picked image is scaled, shown on the pressed button and written as a JPEG
 * file whose path goes into that slot's entry of photoPaths. currentBtn carries the pressed button
 * from chooseImg through to saveImage. Submit checks the text, onPostData uploads it with the
 * saved photos, uploaded deletes the photos only on success, and the destructor deletes any that
 * remain.
 */
#include "account/feedback/YVFeedbackViewController.h"

#include "account/feedback/YVFeedbackRules.h"
#include "core/QXSimpleAPI.h"
#include "core/ServerRequest.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/net/MultipartFormData.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVFeedbackViewController);

namespace {

// This quality is used for the JPEG encoding of each saved photo.
constexpr double kJpegQuality = 0.8;

}  // namespace

void YVFeedbackViewController::outlets(ui::OutletTable<YVFeedbackViewController>& table) {
    table.outlet("textView", &YVFeedbackViewController::textView)
        .outlet("backgroundTextView", &YVFeedbackViewController::backgroundTextView)
        .outlet("wordNumLable", &YVFeedbackViewController::wordNumLable)
        .outlet("btn1", &YVFeedbackViewController::btn1)
        .outlet("btn2", &YVFeedbackViewController::btn2)
        .outlet("btn3", &YVFeedbackViewController::btn3)
        .outlet("subButton", &YVFeedbackViewController::subButton)
        .action("chooseImg:", &YVFeedbackViewController::chooseImg)
        .action("submit:", &YVFeedbackViewController::submit);
}

// Photos not sent yet belong to this form alone.
YVFeedbackViewController::~YVFeedbackViewController() { deletePhotos(); }

void YVFeedbackViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto text = textView.lock()) text->delegate = self<ui::TextViewDelegate>();
    // Only the first photo slot shows at first; the others appear one by one as photos are picked.
    for (const auto& slot : {btn2.lock(), btn3.lock()}) {
        if (slot) slot->setHidden(true);
    }
}

void YVFeedbackViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVFeedbackViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

bool YVFeedbackViewController::textView_shouldChangeTextInRange_replacementText(
    const std::shared_ptr<ui::TextView>& text, ui::Range range, const std::string& replacement) {
    const auto edit = YVFeedbackRules::edit(text->primaryLanguage, text->text(), range, replacement);
    if (edit == YVFeedbackRules::Edit::RefuseEmoji) {
        ui::StatusHUD::showErrorWithStatus(YVFeedbackRules::kEmojiMessage);
        text->resignFirstResponder();
        return false;
    }
    // This runs before the change, so the counter reflects the old text; textViewDidChange sets it
    // again afterwards.
    if (auto counter = wordNumLable.lock()) counter->setText(YVFeedbackRules::counterText(text->text()));
    // A refused edit leaves the placeholder as it was.
    if (edit == YVFeedbackRules::Edit::Refuse) return false;
    if (auto shown = YVFeedbackRules::placeholderAfter(range, replacement)) {
        if (auto placeholder = backgroundTextView.lock()) placeholder->setHidden(!*shown);
    }
    // The return key closes the keyboard and inserts no newline.
    if (edit == YVFeedbackRules::Edit::CloseKeyboard) {
        text->resignFirstResponder();
        return false;
    }
    return true;
}

void YVFeedbackViewController::textViewDidChange(const std::shared_ptr<ui::TextView>& text) {
    if (auto counter = wordNumLable.lock()) counter->setText(YVFeedbackRules::counterText(text->text()));
}

void YVFeedbackViewController::chooseImg(const fnd::ObjectPtr& sender) {
    // Kept as a strong pointer so the picker's answer, which comes after both the sheet and the
    // picker, still knows which slot was pressed. A sender that is not a button leaves it null,
    // and the picked photo is then dropped.
    currentBtn = std::dynamic_pointer_cast<ui::Button>(sender);
    if (auto text = textView.lock()) text->resignFirstResponder();
    ui::ActionSheet::make("选择图片", self<ui::ActionSheetDelegate>(), "取消", "", {"相册", "拍摄"})
        ->showInView(view());
}

void YVFeedbackViewController::actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet,
                                                                long buttonIndex) {
    // The cancel index is checked first; indices 0 and 1 follow the other buttons' order, album
    // then camera.
    if (sheet && buttonIndex == sheet->cancelButtonIndex()) return;
    if (buttonIndex == 0) LocalPhoto();
    else if (buttonIndex == 1) takePhoto();
}

void YVFeedbackViewController::takePhoto() {
    // Without a camera, as on a simulator, only a log line is written and no picker appears.
    if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) {
        fnd::log("模拟其中无法打开照相机,请在真机中使用");
        return;
    }
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = ui::ImagePickerSourceType::Camera;
    picker->allowsEditing = true;
    picker->delegate = self<ui::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void YVFeedbackViewController::LocalPhoto() {
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = ui::ImagePickerSourceType::PhotoLibrary;
    picker->allowsEditing = true;
    picker->delegate = self<ui::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void YVFeedbackViewController::imagePickerController_didFinishPickingMediaWithInfo(
    const std::shared_ptr<ui::ImagePickerController>& picker, const fnd::Value& info) {
    // Only still images are taken, and the edited version is used because the picker allows
    // editing. Anything else is ignored, but the picker still closes.
    auto image = info[ui::kImagePickerMediaType].stringValue() == ui::kImagePickerMediaTypeImage
                     ? info[ui::kImagePickerEditedImage].objectAs<ui::Image>()
                     : nullptr;
    if (image && currentBtn) {
        const double width = ui::Screen::mainScreen().bounds().width();
        // The target is the screen width, so a 3000×2000 photo on a 375-point-wide screen becomes
        // 375×250.
        auto scaled = imageWithImageSimple(image, {width, width});
        currentBtn->setBackgroundImage(scaled, ui::ControlState::Normal);
        currentBtn->setTitle("", ui::ControlState::Normal);  // the "+" of an empty slot
        // Filling the first slot reveals the second, and filling the second reveals the third; the
        // third reveals nothing.
        if (currentBtn == btn1.lock()) {
            if (auto next = btn2.lock()) next->setHidden(false);
        } else if (currentBtn == btn2.lock()) {
            if (auto next = btn3.lock()) next->setHidden(false);
        }
        // The file name comes from the button's tag, so each slot writes its own file and choosing
        // again overwrites it.
        saveImage(scaled, fnd::format("%ld.jpg", currentBtn->tag));
    }
    picker->dismissViewControllerAnimated(true);
}

ui::ImagePtr YVFeedbackViewController::imageWithImageSimple(const ui::ImagePtr& image, ui::Size size) {
    // A null or zero-width image is returned unchanged, which keeps the division below from
    // dividing by zero.
    if (!image || image->size().width <= 0) return image;
    // Only the width of size is used; the height scales by the same factor.
    ui::Size target{size.width, image->size().height * size.width / image->size().width};
    // A scale of 1 gives one pixel per point, so the saved picture's pixel size equals the target
    // size.
    ui::ImageContext context(target, false, 1);
    image->drawInRect({{0, 0}, target});
    return context.image();
}

std::size_t YVFeedbackViewController::slotOf(const std::shared_ptr<ui::Button>& button) const {
    if (button && button == btn1.lock()) return 0;
    if (button && button == btn2.lock()) return 1;
    // Any button other than btn1 or btn2, null included, counts as the third slot.
    return 2;
}

// JPEG bytes, so that the name's ".jpg" and the upload's image/jpeg are true.
void YVFeedbackViewController::saveImage(const ui::ImagePtr& image, const std::string& name) {
    fnd::Data bytes = image ? image->jpegData(kJpegQuality) : fnd::Data();
    std::filesystem::path path = fnd::sandbox::documents() / name;
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // If the write fails, the slot keeps whatever path it held before.
    if (!fnd::writeFileAtomically(path, content, /*ownerOnly=*/true)) {
        fnd::logWarning("the photo could not be written to %@", path.string());
        return;
    }
    photoPaths[slotOf(currentBtn)] = path.string();
}

void YVFeedbackViewController::submit(const fnd::ObjectPtr&) {
    auto text = textView.lock();
    if (!text) return;
    if (auto refusal = YVFeedbackRules::refusal(text->text())) {
        ui::StatusHUD::showErrorWithStatus(*refusal);
        return;
    }
    onPostData();
}

void YVFeedbackViewController::onPostData() {
    auto text = textView.lock();
    if (!text) return;
    // Emoji are stripped before sending, and the stripped text is both what the view shows and
    // what the request carries.
    text->setText(fnd::text::removingEmoji(text->text()));
    if (auto button = subButton.lock()) {
        // The button stays disabled until the answer arrives; uploaded re-enables it only on
        // failure, because success leaves the screen.
        button->userInteractionEnabled = false;
        button->setSelected(false);
    }
    ui::StatusHUD::showWithStatus("提交中...", ui::StatusHUD::MaskType::Clear);
    ServerRequest upload{kUploadPath, fnd::Value(fnd::Dictionary{{"content", text->text()}, {"platform", 2}})};
    // The paths are copied into the closure, so a photo picked while the upload runs does not
    // change what is sent.
    const auto paths = photoPaths;
    upload.parts = [paths](net::MultipartFormData& form) {
        for (const auto& path : paths) {
            // Empty slots are skipped. A file that cannot be read is logged and left out, and the
            // other photos are still sent.
            if (path.empty()) continue;
            if (auto error = form.appendPartWithFileURL(path, "files[]")) {
                fnd::logWarning("suggestion: a photo could not be read: %@", error->localizedDescription());
            }
        }
    };
    upload.send(this, &YVFeedbackViewController::uploaded);
}

void YVFeedbackViewController::uploaded(const ServerAnswer& answer) {
    if (answer) {
        ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
        // Files are removed only after success, so a failed upload can send them again.
        deletePhotos();
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    // Refused or failed: the text and the photos stay, and the form can be sent again.
    ui::StatusHUD::showErrorWithStatus(answer.error().refused() ? answer.error().respDesc() : "请求异常");
    if (auto button = subButton.lock()) button->userInteractionEnabled = true;
}

void YVFeedbackViewController::deletePhotos() {
    // Each entry is cleared, so a second call, such as the destructor after a success, deletes
    // nothing more.
    for (auto& path : photoPaths) {
        if (!path.empty()) QXSimpleAPI::deleteFileWithPath(path);
        path.clear();
    }
}
