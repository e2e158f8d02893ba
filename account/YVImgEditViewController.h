// The crop screen of a new profile background: the picture in a crop view
// whose frame keeps `ratio` (width ÷ height); "确定" at the bottom of the
// window hands the picture cut to the frame to the delegate and goes back.
// The button lives on the application window only while the screen is shown.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/CropView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

class YVImgEditViewControllerDelegate {
public:
    virtual ~YVImgEditViewControllerDelegate() = default;
    virtual void submitBackGroundImg(const ui::ImagePtr& image) = 0;
};

class YVImgEditViewController : public ui::ViewController {
public:
    static constexpr double kButtonHeight = 50;

    ui::ImagePtr img;
    double ratio = 1;
    std::weak_ptr<YVImgEditViewControllerDelegate> delegate;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void submit();

    const std::shared_ptr<ui::CropView>& cropView() const { return cropView_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return button_; }

private:
    std::shared_ptr<ui::CropView> cropView_;
    std::shared_ptr<ui::Button> button_;
};
