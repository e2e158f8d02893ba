// One teacher of the strip: a round 32 × 32 avatar loaded from `headUrl`
// (the placeholder "默认图_头像" until it comes, or when it cannot) over the
// name, which shrinks to the avatar's width when it is longer. Both views
// are made at the first display and reused after.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class QXSingleIcon : public ui::View {
public:
    explicit QXSingleIcon(const ui::Rect& frame);
    std::string className() const override { return "QXSingleIcon"; }

    std::string headUrl;
    std::string nickName;
    void setHeadUrl(std::string value) { headUrl = std::move(value); }
    void setNickName(std::string value) { nickName = std::move(value); }
    void display();

    const std::shared_ptr<ui::ImageView>& avatar() const { return avatar_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }

private:
    std::shared_ptr<ui::ImageView> avatar_;
    std::shared_ptr<ui::Label> nameLabel_;
};
