// One shortcut button: a 24-point icon over an 11-point caption, under a
// transparent button that takes the touches and tells the bar.
#pragma once

#include <memory>
#include <string>

#include "mocks/bars/ShortCutButtonProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class QXShortCutButtonSingleView : public ui::View {
public:
    explicit QXShortCutButtonSingleView(const ui::Rect& frame);

    // Sets image, caption and index, then builds what is missing.
    void initWithSelectImageName(const std::string& imageName, const std::string& title, long index);
    // Builds the touch button, the icon and the caption, each once.
    void show();

    void setCurrentImageName(const std::string& name);
    const std::string& currentImageName() const { return currentImageName_; }
    void setTitle(const std::string& title);
    const std::string& title() const { return title_; }
    void setTitleLabelColor(const ui::Color& colour);
    const ui::Color& titleLabelColor() const { return titleLabelColor_; }

    long buttonIndex = 0;
    std::weak_ptr<ShortCutButtonProtocol> delegate;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& buttonImageView() const { return buttonImageView_; }
    const std::shared_ptr<ui::Button>& bottomButton() const { return bottomButton_; }

private:
    void touchDown();
    void touchUpInside();
    void touchCancelled();

    std::string currentImageName_;
    std::string title_;
    ui::Color titleLabelColor_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ImageView> buttonImageView_;
    std::shared_ptr<ui::Button> bottomButton_;
};
