/*
 * Builds an answer tile's image and number label, and maps each state to its image. A tile is
 * usable only after `addParts` has run, because `show` writes to `img` and `label` directly. The
 * `make` template in the header does that right after construction.
 */
#include "questions/grid/YVAnswerTile.h"

#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"

namespace {
constexpr const char* kFreshImage = "content_题号-未做_pressed.png";
}

YVAnswerTile::YVAnswerTile(const ui::Rect& frame) : ui::Control(frame) {}

void YVAnswerTile::addParts() {
    // Centred in the tile's own bounds, so a tile made anywhere (not only at
    // 0, 0 and moved later) shows its number in its middle.
    const ui::Rect box = bounds();
    // On a 64-point tile the 36-point content sits 14 points in from each edge.
    const ui::Rect content{box.origin.x + (box.size.width - kContentSize) / 2,
                           box.origin.y + (box.size.height - kContentSize) / 2, kContentSize, kContentSize};
    img = std::make_shared<ui::ImageView>(content);
    img->setImage(ui::Image::imageNamed(kFreshImage));
    addSubview(img);

    // The label shares the image's frame, so the number is centred over the state image.
    label = std::make_shared<ui::Label>(content);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText("1");
    label->setTextAlignment(ui::TextAlignment::Center);
    addSubview(label);
}

std::string YVAnswerTile::imageName(State state) {
    switch (state) {
    case State::Answered: return "content_题号-已做.png";
    case State::Open: return "content_题号-未做.png";
    case State::Right: return "content_题号-正确.png";
    case State::Wrong: return "content_题号-错误.png";
    }
    // This is reached only by an enum value outside the four cases, and it gives an empty name.
    return {};
}

void YVAnswerTile::show(State state, long number) {
    img->setImage(ui::Image::imageNamed(imageName(state)));
    // Black is used only on the open image, and every other state gets white text.
    label->setTextColor(state == State::Open ? ui::Color::blackColor() : ui::Color::whiteColor());
    label->setText(fnd::format("%ld", number));
    // The tag and the identifier both carry the number, for example "tile7" for question 7.
    tag = number;
    accessibilityIdentifier = fnd::format("tile%ld", number);
}
