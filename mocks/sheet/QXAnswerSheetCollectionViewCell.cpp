#include "mocks/sheet/QXAnswerSheetCollectionViewCell.h"

#include <array>

#include "platform/ui/Image.h"

QD_REGISTER_UI_CLASS(QXAnswerSheetCollectionViewCell);

namespace {

// The picture of each tile kind, in kind order.
constexpr std::array<const char*, 4> kTilePictures = {"content_题号-未做.png", "content_题号-已做.png",
                                                      "content_题号-正确.png", "content_题号-错误.png"};

}  // namespace

void QXAnswerSheetCollectionViewCell::outlets(ui::OutletTable<QXAnswerSheetCollectionViewCell>& table) {
    table.outlet("imageView1", &QXAnswerSheetCollectionViewCell::imageView1)
        .outlet("numberLabel", &QXAnswerSheetCollectionViewCell::numberLabel);
}

void QXAnswerSheetCollectionViewCell::awakeFromNib() {
    CollectionViewCell::awakeFromNib();
    if (auto label = numberLabel.lock()) {
        label->setBackgroundColor(ui::Color::clearColor());
        label->setFont(ui::Font::systemFontOfSize(17));
    }
}

void QXAnswerSheetCollectionViewCell::setNumber(const std::string& number) {
    number_ = number;
    // Scripts and the hall's tests find a tile by its number.
    accessibilityIdentifier = "sheetTile." + number;
    if (auto label = numberLabel.lock()) label->setText(number);
}

void QXAnswerSheetCollectionViewCell::setType(long type) {
    type_ = type;
    if (type < 0 || type >= static_cast<long>(kTilePictures.size())) return;
    if (auto image = imageView1.lock()) image->setImage(ui::Image::imageNamed(kTilePictures[type]));
    // Grey on the empty ring, white on the filled discs.
    if (auto label = numberLabel.lock())
        label->setTextColor(type == NotAnswered ? ui::Color::hex(0x666666) : ui::Color::whiteColor());
}
