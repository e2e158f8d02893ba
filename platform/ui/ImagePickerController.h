// The image picker: a screen, presented over the application, from which
// the person picks one picture. The photo library is the folder of
// PhotoLibrary, shown as a grid of squares; where a person sits at a window,
// a "从文件选择" button also opens the desktop's file dialog (FileDialog).
// There is no camera on this platform: isSourceTypeAvailable(Camera) is
// false and the camera's authorisation is Restricted, so callers take their
// refusal road; a picker told to use the camera anyway shows an empty
// screen saying so, with its cancel button.
//
// With allowsEditing the chosen picture is shown in a square crop view
// first ("选取" confirms, "取消" goes back to the grid) and the result
// carries the square as the edited image; without it the picture is picked
// at once. The delegate hears the pick (the picker stays until the delegate
// dismisses it) or the cancel (by default the picker dismisses itself).
// While it is shown the status bar's text is dark over its light bar (light
// over the black of the editing step); the application's own style comes
// back when it goes.
// Pick results are dictionaries with the keys below; the media type is
// "public.image".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace ui {

class CropView;
class ImagePickerController;
class ScrollView;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
enum class CameraAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

inline constexpr const char* kImagePickerMediaType = "mediaType";
inline constexpr const char* kImagePickerOriginalImage = "originalImage";
inline constexpr const char* kImagePickerEditedImage = "editedImage";
inline constexpr const char* kImagePickerMediaTypeImage = "public.image";

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController_didFinishPickingMediaWithInfo(
        const std::shared_ptr<ImagePickerController>& picker, const fnd::Value& info) = 0;
    // By default the picker is dismissed.
    virtual void imagePickerControllerDidCancel(const std::shared_ptr<ImagePickerController>& picker);
};

class ImagePickerController : public ViewController {
public:
    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    static CameraAuthorizationStatus cameraAuthorizationStatus();

    ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    // What a tap on a picture of the grid (or a file from the dialog) does.
    void choosePicture(const ImagePtr& picture);
    // The editing step's buttons.
    void confirmEditing();
    void cancelEditing();
    void cancel();
    bool isEditing() const { return cropView_ != nullptr; }
    const std::shared_ptr<CropView>& cropView() const { return cropView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildBar();
    void buildGrid();
    // Sets the status bar's text while the picker is shown.
    void showStatusText(StatusBarStyle style);
    void chooseFile();
    void finish(const ImagePtr& original, const ImagePtr& edited);

    std::shared_ptr<ScrollView> grid_;
    std::shared_ptr<View> editor_;
    std::shared_ptr<CropView> cropView_;
    ImagePtr chosen_;
    std::optional<StatusBarStyle> styleBelow_;
};

}  // namespace ui
