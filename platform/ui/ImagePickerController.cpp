/*
 * Runs the picture-picking screen. viewDidLoad builds a top bar, then either a message (camera or
 * empty library) or a scrolling grid of square thumbnails. A tap on a cell, or a file from the
 * dialog, goes to choosePicture. Without editing, choosePicture reports the pick to the delegate
 * at once. With editing, it lays an editor overlay with a square CropView over the screen, whose
 * buttons confirm (finish with the crop) or remove the overlay again. The application's status bar
 * style is saved in viewWillAppear and restored in viewWillDisappear. showStatusText changes the
 * style only between those two calls.
 */
#include "platform/ui/ImagePickerController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "platform/ui/CropView.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TargetAction.h"

// Registers the class under the name "ImagePickerController".
QD_REGISTER_CLASS_AS(ui::ImagePickerController, "ImagePickerController");

namespace ui {

namespace {

// The bar's items start at y 20 and are 44 high, so the top 20 points of the 64 lie under the
// status bar.
constexpr double kBarHeight = 64;
constexpr double kBottomBarHeight = 50;
constexpr int kColumns = 4;
constexpr double kGap = 4;
const Color kBarColor = Color::hex(0xF7F7F7);
const Color kTint = Color::hex(0x23ACC4);

// A button with a title in the tint colour and an accessibility identifier, shared by the top bar
// and the editor's bottom bar.
std::shared_ptr<Button> barButton(const std::string& title, const Rect& frame, const std::string& identifier) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(kTint, ControlState::Normal);
    button->accessibilityIdentifier = identifier;
    return button;
}

std::shared_ptr<Label> centredLabel(const std::string& text, const Rect& frame, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(color);
    return label;
}

// The middle square of a picture, as the grid shows it.
ImagePtr thumbnail(const ImagePtr& picture, double side) {
    // Asks CropView for a centred square (ratio 1) within the picture's pixel size. It is cut out
    // in pixel coordinates, then drawn at side × side points. There is no thumbnail when the cut
    // comes out empty.
    Rect square = CropView::centredRectOfRatio({double(picture->pixelWidth()), double(picture->pixelHeight())}, 1);
    ImagePtr cut = picture->imageInRect(square);
    return cut ? cut->scaledToSize({side, side}) : nullptr;
}

// Wraps a no-argument member function, through fnd::bindToOwner on its owner, into a block
// TargetAction under the given selector name.
template <class Owner>
TargetAction action(const std::shared_ptr<Owner>& owner, void (Owner::*method)(), std::string selector) {
    return TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(owner, method), std::move(selector));
}

}  // namespace

// The default cancel reply: dismiss the picker, animated, when there is one.
void ImagePickerControllerDelegate::imagePickerControllerDidCancel(
    const std::shared_ptr<ImagePickerController>& picker) {
    if (picker) picker->dismissViewControllerAnimated(true);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    // Only Camera is reported unavailable; PhotoLibrary and SavedPhotosAlbum both count as
    // available.
    return type != ImagePickerSourceType::Camera;
}

CameraAuthorizationStatus ImagePickerController::cameraAuthorizationStatus() {
    return CameraAuthorizationStatus::Restricted;
}

void ImagePickerController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    buildBar();
    buildGrid();
}

void ImagePickerController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto app = Application::sharedApplication();
    // A style already saved is kept, so a second appearance without a disappearance in between
    // does not record the picker's own style as the application's.
    if (!app || styleBelow_) return;
    styleBelow_ = app->statusBarStyle;
    // Reappearing while the editor is open keeps the light text over its black.
    app->setStatusBarStyle(isEditing() ? StatusBarStyle::LightContent : StatusBarStyle::Default, animated);
}

void ImagePickerController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    auto app = Application::sharedApplication();
    // Restores the style saved on appearance and clears it, so the next appearance saves afresh
    // and showStatusText stops acting.
    if (app && styleBelow_) app->setStatusBarStyle(*styleBelow_, animated);
    styleBelow_.reset();
}

void ImagePickerController::buildBar() {
    double width = view()->bounds().width();
    auto bar = std::make_shared<View>(Rect{0, 0, width, kBarHeight});
    bar->setBackgroundColor(kBarColor);
    bool camera = sourceType == ImagePickerSourceType::Camera;
    // The title spans the bar between x 80 and width − 80, clear of the cancel button (0…70) and
    // the file button (width − 100…width).
    bar->addSubview(centredLabel(camera ? "拍摄" : "照片", {80, 20, width - 160, 44}, Color::blackColor()));
    auto cancelButton = barButton("取消", {0, 20, 70, 44}, "ImagePicker.cancel");
    cancelButton->addTarget(action(self<ImagePickerController>(), &ImagePickerController::cancel, "cancel:"),
                            ControlEvent::TouchUpInside);
    bar->addSubview(cancelButton);
    // The file button appears only for library sources and only where the desktop's file dialog
    // can be shown.
    if (!camera && FileDialog::isAvailable()) {
        auto fileButton = barButton("从文件选择", {width - 100, 20, 100, 44}, "ImagePicker.file");
        fileButton->addTarget(action(self<ImagePickerController>(), &ImagePickerController::chooseFile, "chooseFile:"),
                              ControlEvent::TouchUpInside);
        bar->addSubview(fileButton);
    }
    view()->addSubview(bar);
}

void ImagePickerController::buildGrid() {
    // The area under the top bar takes either the grid or a centred message.
    Rect area{0, kBarHeight, view()->bounds().width(), view()->bounds().height() - kBarHeight};
    if (sourceType == ImagePickerSourceType::Camera) {
        view()->addSubview(centredLabel("相机不可用", area, Color::white(0.5)));
        return;
    }
    auto pictures = PhotoLibrary::pictures();
    if (pictures.empty()) {
        view()->addSubview(centredLabel("相册中没有照片", area, Color::white(0.5)));
        return;
    }
    grid_ = std::make_shared<ScrollView>(area);
    grid_->accessibilityIdentifier = "ImagePicker.grid";
    // Cells are square with kGap around each: a 320-point-wide view gives floor((320 − 4 × 5) / 4)
    // = 75.
    double side = std::floor((area.width() - kGap * (kColumns + 1)) / kColumns);
    auto weak = weakSelf<ImagePickerController>();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The full picture is loaded here; pictures that fail to load get no cell.
        ImagePtr picture = Image::imageWithContentsOfFile(pictures[i]);
        if (!picture) continue;
        // Positions come from the library index i, so a skipped picture leaves its slot empty
        // instead of moving later ones. For example, i = 5 lands in column 1, row 1 at (4 + 79, 4
        // + 79) = (83, 83).
        double x = kGap + double(i % kColumns) * (side + kGap);
        double y = kGap + double(i / kColumns) * (side + kGap);
        auto cell = std::make_shared<Button>(Rect{x, y, side, side});
        cell->setImage(thumbnail(picture, side), ControlState::Normal);
        cell->accessibilityIdentifier = fnd::format("ImagePicker.photo.%d", int(i));
        // The block captures the full picture rather than the thumbnail, so choosePicture and the
        // crop view get every pixel.
        cell->addTarget(TargetAction::block(
                            fnd::bindToOwner<const fnd::ObjectPtr&>(this, [this, picture] { choosePicture(picture); }),
                            "choosePicture:"),
                        ControlEvent::TouchUpInside);
        grid_->addSubview(cell);
    }
    // Rows are counted over every library entry: 5 entries make 2 rows, a content height of 4 + 2
    // × 79 = 162.
    double rows = std::ceil(double(pictures.size()) / kColumns);
    grid_->setContentSize({area.width(), kGap + rows * (side + kGap)});
    view()->addSubview(grid_);
}

void ImagePickerController::chooseFile() {
    // The dialog opens in the library folder; the callback is bound to this picker through
    // fnd::bindToOwner.
    FileDialog::choosePicture("选择图片", PhotoLibrary::folder(),
                              fnd::bindToOwner<std::optional<std::filesystem::path>>(
                                  this, [this](std::optional<std::filesystem::path> chosen) {
                                      // No path means nothing was chosen, and the picker stays as
                                      // it is.
                                      if (!chosen) return;
                                      if (ImagePtr picture = Image::imageWithContentsOfFile(*chosen)) {
                                          choosePicture(picture);
                                      } else {
                                          // Only the file's name is logged, not its full path.
                                          fnd::logWarning("image picker: not a picture: %@",
                                                          chosen->filename().string());
                                      }
                                  }));
}

void ImagePickerController::choosePicture(const ImagePtr& picture) {
    if (!picture) return;
    if (!allowsEditing) {
        // Without editing the pick is final: the result carries only the original picture.
        finish(picture, nullptr);
        return;
    }
    // Kept so confirmEditing can report the original next to the crop.
    chosen_ = picture;
    Rect bounds = view()->bounds();
    // The editor covers the whole view, grid and bar included, until cancelEditing removes it.
    editor_ = std::make_shared<View>(bounds);
    editor_->setBackgroundColor(Color::blackColor());
    showStatusText(StatusBarStyle::LightContent);  // over the editor's black
    cropView_ = std::make_shared<CropView>(
        Rect{0, kBarHeight, bounds.width(), bounds.height() - kBarHeight - kBottomBarHeight}, picture, 1);
    cropView_->accessibilityIdentifier = "ImagePicker.crop";
    editor_->addSubview(cropView_);
    auto bottom = std::make_shared<View>(Rect{0, bounds.height() - kBottomBarHeight, bounds.width(), kBottomBarHeight});
    auto back = barButton("取消", {0, 0, 80, kBottomBarHeight}, "ImagePicker.editCancel");
    back->setTitleColor(Color::whiteColor(), ControlState::Normal);
    back->addTarget(action(self<ImagePickerController>(), &ImagePickerController::cancelEditing, "cancelEditing:"),
                    ControlEvent::TouchUpInside);
    auto confirm = barButton("选取", {bounds.width() - 80, 0, 80, kBottomBarHeight}, "ImagePicker.choose");
    confirm->setTitleColor(Color::whiteColor(), ControlState::Normal);
    confirm->addTarget(action(self<ImagePickerController>(), &ImagePickerController::confirmEditing, "confirm:"),
                       ControlEvent::TouchUpInside);
    bottom->addSubview(back);
    bottom->addSubview(confirm);
    editor_->addSubview(bottom);
    view()->addSubview(editor_);
}

void ImagePickerController::confirmEditing() {
    // Does nothing outside the editing step. The editor stays up after finishing; the delegate is
    // expected to dismiss the picker.
    if (!cropView_) return;
    finish(chosen_, cropView_->croppedImage());
}

void ImagePickerController::cancelEditing() {
    // Back to the grid: clearing cropView_ also makes isEditing false, and the status text goes
    // dark again over the light bar.
    if (editor_) editor_->removeFromSuperview();
    editor_.reset();
    cropView_.reset();
    chosen_.reset();
    showStatusText(StatusBarStyle::Default);
}

void ImagePickerController::showStatusText(StatusBarStyle style) {
    auto app = Application::sharedApplication();
    // Acts only while a saved style exists, so a change never outlasts the picker's time on
    // screen.
    if (app && styleBelow_) app->setStatusBarStyle(style);
}

void ImagePickerController::cancel() {
    // A living delegate decides (its default dismisses); with no delegate the picker dismisses
    // itself.
    if (auto listener = delegate.lock()) {
        listener->imagePickerControllerDidCancel(self<ImagePickerController>());
    } else {
        dismissViewControllerAnimated(true);
    }
}

void ImagePickerController::finish(const ImagePtr& original, const ImagePtr& edited) {
    // The media type is always present; the original and edited keys appear only for non-null
    // images.
    fnd::Dictionary info{{kImagePickerMediaType, kImagePickerMediaTypeImage}};
    if (original) info.set(kImagePickerOriginalImage, fnd::Value(original));
    if (edited) info.set(kImagePickerEditedImage, fnd::Value(edited));
    // Without a living delegate the pick is dropped and the picker stays shown.
    if (auto listener = delegate.lock()) {
        listener->imagePickerController_didFinishPickingMediaWithInfo(self<ImagePickerController>(),
                                                                      fnd::Value(std::move(info)));
    }
}

}  // namespace ui
