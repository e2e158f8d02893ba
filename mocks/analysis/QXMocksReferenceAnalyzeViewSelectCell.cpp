/*
 * Shows one option row in one of two forms, chosen by whether the row has a picture URL: the
 * option's styled text, or a letter followed by a picture. row.imageName gives the mark beside
 * either form and, through colorOfMark, the text colour. setRow sets which views are hidden and
 * fills them. layoutForWidth reads those hidden states to decide what to place, so it must follow
 * setRow. When a picture arrives, the callback lays the cell out again and calls onHeightChanged.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewSelectCell.h"

#include <algorithm>

#include "mocks/analysis/QXMocksReferenceAnalyzeRows.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewPicture.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeViewSelectCell);

QXMocksReferenceAnalyzeViewSelectCell::QXMocksReferenceAnalyzeViewSelectCell()
    : selectDetailLabel(std::make_shared<ui::Label>()),
      selectDetailImageView(std::make_shared<ui::ImageView>()),
      selectDefaultLabel(std::make_shared<ui::Label>()),
      selectDefaultImageView(std::make_shared<ui::ImageView>()) {
    selectDetailLabel->setNumberOfLines(0);
    selectDefaultImageView->setClipsToBounds(true);
    selectDefaultImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // All four views are added once here. setRow only hides and shows them, so a reused cell
    // switches form without being rebuilt.
    for (const ui::ViewPtr& view : std::initializer_list<ui::ViewPtr>{selectDetailImageView, selectDetailLabel,
                                                                      selectDefaultLabel, selectDefaultImageView})
        contentView()->addSubview(view);
}

std::optional<ui::Color> QXMocksReferenceAnalyzeViewSelectCell::colorOfMark(const std::string& imageName) {
    // Only these four mark names give a colour. Any other name gives none, and callers then fall
    // back to black.
    if (imageName == QXMocksReferenceAnalyzeRows::kSingleRight ||
        imageName == QXMocksReferenceAnalyzeRows::kMultipleRight)
        return ui::Color::rgb255(36, 199, 124);
    if (imageName == QXMocksReferenceAnalyzeRows::kSingleWrong ||
        imageName == QXMocksReferenceAnalyzeRows::kMultipleWrong)
        return ui::Color::rgb255(245, 98, 122);
    return std::nullopt;
}

void QXMocksReferenceAnalyzeViewSelectCell::setRow(const QXMocksReferenceAnalyzeViewCellModel& row) {
    const bool picture = !row.titleImageUrl.empty();
    // All three hidden states are set on every call, so a reused cell never keeps the other form
    // showing. The mark is never hidden.
    selectDefaultLabel->setHidden(!picture);
    selectDefaultImageView->setHidden(!picture);
    selectDetailLabel->setHidden(picture);
    const auto color = colorOfMark(row.imageName);
    selectDefaultLabel->setFont(face());
    // The letter is coloured in both forms, even while it is hidden.
    selectDefaultLabel->setTextColor(color.value_or(ui::Color::blackColor()));
    if (picture) {
        selectDefaultLabel->setText(row.selectTitle);
        QXMocksReferenceAnalyzeViewPicture::load(selectDefaultImageView, row.titleImageUrl,
                                                 fnd::bindToOwner<>(this, [this] {
                                                     setNeedsLayout();
                                                     if (onHeightChanged) onHeightChanged();
                                                 }));
    } else {
        ui::AttributedString text = row.attributedText;
        ui::TextAttributes look;
        look.foregroundColor = color.value_or(ui::Color::blackColor());
        // Colours the whole of a copy of the row's text, over any colour it carried; the row model
        // itself is left unchanged.
        text.addAttributes(look, {0, text.length()});
        selectDetailLabel->setAttributedText(std::move(text));
    }
    // The mark is set in both forms.
    selectDetailImageView->setImage(ui::Image::imageNamed(row.imageName));
    setNeedsLayout();
}

double QXMocksReferenceAnalyzeViewSelectCell::layoutForWidth(double width) const {
    // Text starts after the margin, mark and gap: 15 + 18 + 8 = 41. At width 375 that leaves 375 −
    // 41 − 15 = 319 of room.
    const double left = kMargin + kMarkSize + kGap;
    const double room = std::max(width - left - kMargin, 1.0);
    // Starting from the mark's size means even a short row fits the mark: at least 18 + 16 = 34.
    double height = kMarkSize;
    if (!selectDetailLabel->isHidden()) {
        const ui::Size text = selectDetailLabel->sizeThatFits({room, 100000});
        selectDetailLabel->setFrame({left, kGap, room, text.height});
        height = std::max(height, text.height);
    } else {
        const ui::Size letter = selectDefaultLabel->sizeThatFits({room, 1000});
        selectDefaultLabel->setFrame({left, kGap, letter.width, letter.height});
        const ui::Size picture =
            QXMocksReferenceAnalyzeViewPicture::fittedSize(selectDefaultImageView->image(), room - letter.width, 0);
        selectDefaultImageView->setFrame({left + letter.width, kGap, picture.width, picture.height});
        // For example, a letter 20 high beside a picture 150 high gives a row of 150 + 16 = 166.
        height = std::max({height, letter.height, picture.height});
    }
    // The mark stands beside the first line.
    selectDetailImageView->setFrame({kMargin, kGap + 3, kMarkSize, kMarkSize});
    return height + 2 * kGap;
}
