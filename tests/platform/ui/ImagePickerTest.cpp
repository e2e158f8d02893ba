// The photo library folder and the picker's roads (pick with editing,
// cancel, no camera).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/PhotoLibrary.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

class PhotoLibraryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Points the screen test at the source tree's resources folder before any test lists
        // pictures.
        useResources(std::filesystem::path(QD_SOURCE_DIR) / "resources");
    }
};

// A fresh home's library holds at least three pictures in home/Pictures, sorted by path, and each
// one loads as an image.
TEST_F(PhotoLibraryTest, AFreshHomeGetsTheSamplePicturesOnceSortedByName) {
    auto pictures = ui::PhotoLibrary::pictures();
    ASSERT_GE(pictures.size(), 3u);
    EXPECT_EQ(pictures.front().parent_path(), fnd::sandbox::home() / "Pictures");
    EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end()));
    for (const auto& picture : pictures) EXPECT_TRUE(ui::Image::imageWithContentsOfFile(picture)) << picture;

    // What the person removed stays removed: the folder exists, so it is not filled again.
    std::filesystem::remove(pictures.front());
    // A file that is not a picture is added as well, and it must not be listed: the count falls by
    // exactly the one removed picture.
    std::ofstream(ui::PhotoLibrary::folder() / "notes.txt") << "not a picture";
    auto after = ui::PhotoLibrary::pictures();
    EXPECT_EQ(after.size(), pictures.size() - 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), pictures.front()), 0);
}

// Records each pick's info and dismisses the picker itself, so tests can check that nothing is
// still presented afterwards.
class PickRecorder : public fnd::Object, public ui::ImagePickerControllerDelegate {
public:
    std::vector<fnd::Value> picks;
    void imagePickerController_didFinishPickingMediaWithInfo(const std::shared_ptr<ui::ImagePickerController>& picker,
                                                             const fnd::Value& info) override {
        picks.push_back(info);
        picker->dismissViewControllerAnimated(false);
    }
};

class ImagePickerTest : public PhotoLibraryTest {
protected:
    // Each call shows a new root in its own window and presents the picker without animation.
    // Settling the run loop lets the picker's views exist before the driver looks for them.
    std::shared_ptr<ui::ImagePickerController> present(bool allowsEditing) {
        root_ = std::make_shared<ui::ViewController>();
        window_ = showInWindow(root_);
        auto picker = std::make_shared<ui::ImagePickerController>();
        picker->allowsEditing = allowsEditing;
        picker->delegate = recorder_;
        root_->presentViewController(picker, false);
        settleRunLoop();
        return picker;
    }

    std::shared_ptr<PickRecorder> recorder_ = std::make_shared<PickRecorder>();
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::Window> window_;
    ui::Driver driver_;
};

TEST_F(ImagePickerTest, APickWithEditingHandsOverTheSquareTheFrameCovers) {
    auto picker = present(true);
    // The photo identifiers index the grid; with editing on, tapping a photo opens the editing
    // step instead of picking at once.
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.photo.0"));
    settleRunLoop();
    ASSERT_TRUE(picker->isEditing());
    EXPECT_TRUE(recorder_->picks.empty());
    // The "选取" button confirms the crop, and only then does the delegate receive the pick.
    ASSERT_TRUE(driver_.tapText("选取"));
    settleRunLoop();

    ASSERT_EQ(recorder_->picks.size(), 1u);
    const fnd::Value& info = recorder_->picks[0];
    EXPECT_EQ(info[ui::kImagePickerMediaType].stringValue(), "public.image");
    auto original = info[ui::kImagePickerOriginalImage].objectAs<ui::Image>();
    auto edited = info[ui::kImagePickerEditedImage].objectAs<ui::Image>();
    ASSERT_TRUE(original && edited);
    EXPECT_EQ(edited->pixelWidth(), edited->pixelHeight());
    // The edited image is a square whose side is the shorter side of the original.
    EXPECT_EQ(edited->pixelWidth(), std::min(original->pixelWidth(), original->pixelHeight()));
    EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(ImagePickerTest, CancellingTheEditGoesBackToTheGridAndCancellingThePickerDismissesIt) {
    auto picker = present(true);
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.photo.1"));
    settleRunLoop();
    // Cancelling the edit returns to the grid without a pick; cancelling the picker then dismisses
    // it, and the delegate still has nothing.
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.editCancel"));
    settleRunLoop();
    EXPECT_FALSE(picker->isEditing());
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.cancel"));
    settleRunLoop();
    EXPECT_TRUE(recorder_->picks.empty());
    EXPECT_FALSE(root_->presentedViewController());
}

// The application's light status-bar text would vanish over the picker's
// light bar, dark text over the black of the editing step.
TEST_F(ImagePickerTest, TheStatusBarTextStaysReadableWhileThePickerIsShownAndTheApplicationsStyleComesBack) {
    auto app = ui::Application::sharedApplication();
    ASSERT_TRUE(app);
    // The application's own style is set to LightContent. While the picker is shown it switches to
    // Default over the light grid and back to LightContent over the editing step's black. Once the
    // picker is dismissed, the application's LightContent returns.
    app->setStatusBarStyle(ui::StatusBarStyle::LightContent);
    present(true);
    EXPECT_EQ(app->statusBarStyle, ui::StatusBarStyle::Default);
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.photo.0"));
    settleRunLoop();
    EXPECT_EQ(app->statusBarStyle, ui::StatusBarStyle::LightContent) << "over the editing step's black";
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.editCancel"));
    settleRunLoop();
    EXPECT_EQ(app->statusBarStyle, ui::StatusBarStyle::Default);
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.cancel"));
    settleRunLoop();
    EXPECT_FALSE(root_->presentedViewController());
    EXPECT_EQ(app->statusBarStyle, ui::StatusBarStyle::LightContent);
    // Puts the shared application's style back so later tests start from Default.
    app->setStatusBarStyle(ui::StatusBarStyle::Default);
}

TEST_F(ImagePickerTest, WithoutEditingThePictureIsPickedAtOnce) {
    present(false);
    ASSERT_TRUE(driver_.tapIdentifier("ImagePicker.photo.0"));
    settleRunLoop();
    ASSERT_EQ(recorder_->picks.size(), 1u);
    // Without editing, the info carries no edited image.
    EXPECT_TRUE(recorder_->picks[0][ui::kImagePickerEditedImage].isNil());
}

TEST_F(ImagePickerTest, ThereIsNoCameraAndNoFileDialogWithoutAWindowHost) {
    // The camera is never available and its authorization reads Restricted, while the photo
    // library is available.
    EXPECT_FALSE(ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera));
    EXPECT_TRUE(ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::PhotoLibrary));
    EXPECT_EQ(ui::ImagePickerController::cameraAuthorizationStatus(), ui::CameraAuthorizationStatus::Restricted);
    present(true);
    // No file-dialog entry appears in the picker without a window host.
    EXPECT_FALSE(driver_.viewWithAccessibilityIdentifier("ImagePicker.file"));
}

}  // namespace
}  // namespace qd::test
