// The feedback form (scene "YVFeedbackViewController" of "Main", opened by
// the settings' segue "gotofeedback" and the frequently asked questions):
// a text of up to 1000 characters with a counter and a placeholder, and up
// to three photos from the album, each in its slot (the next slot shows once
// one is filled; choosing again for a filled slot replaces its photo). The
// photos are scaled to the screen's width and kept as JPEG files "<tag>.jpg"
// in Documents until the upload succeeds or the form goes away; a refused or
// failed upload keeps them and the form can be sent again. The answer of
// the editors comes back later as a system message of type 4.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

class YVFeedbackViewController : public ui::ViewController,
                                 public ui::TextViewDelegate,
                                 public ui::ActionSheetDelegate,
                                 public ui::ImagePickerControllerDelegate {
public:
    static constexpr const char* kPageName = "Feedback";
    static constexpr const char* kUploadPath = "suggestion";

    ~YVFeedbackViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& textView,
                                                          ui::Range range, const std::string& text) override;
    void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;

    void chooseImg(const fnd::ObjectPtr& sender);
    void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet, long buttonIndex) override;
    void takePhoto();
    void LocalPhoto();
    void imagePickerController_didFinishPickingMediaWithInfo(const std::shared_ptr<ui::ImagePickerController>& picker,
                                                             const fnd::Value& info) override;

    // Drawn at the width, the height keeping the picture's proportions, one pixel per point.
    static ui::ImagePtr imageWithImageSimple(const ui::ImagePtr& image, ui::Size size);
    // Writes the picture as JPEG to Documents/<name> and records the path for `currentBtn`'s slot.
    void saveImage(const ui::ImagePtr& image, const std::string& name);

    void submit(const fnd::ObjectPtr& sender);
    void onPostData();

    std::weak_ptr<ui::TextView> textView;
    std::weak_ptr<ui::TextView> backgroundTextView;
    std::weak_ptr<ui::Label> wordNumLable;
    std::weak_ptr<ui::Button> btn1;
    std::weak_ptr<ui::Button> btn2;
    std::weak_ptr<ui::Button> btn3;
    std::weak_ptr<ui::Button> subButton;
    std::shared_ptr<ui::Button> currentBtn;
    // The saved photos of btn1, btn2 and btn3; empty while a slot has none.
    std::array<std::string, 3> photoPaths;

    static void outlets(ui::OutletTable<YVFeedbackViewController>& table);

private:
    std::size_t slotOf(const std::shared_ptr<ui::Button>& button) const;
    void uploaded(const ServerAnswer& answer);
    void deletePhotos();
};
