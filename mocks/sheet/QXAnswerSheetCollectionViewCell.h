// One numbered tile of a sheet (nib "QXAnswerSheetCollectionViewCell",
// reuse identifier "cellID"): the number over a picture that says what the
// tile's kind means. Its accessibility identifier is "sheetTile.<number>".
#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"

class QXAnswerSheetCollectionViewCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "cellID";
    // Tile kinds: not answered, answered, answered right, answered wrong.
    enum Kind : long { NotAnswered = 0, Answered = 1, Right = 2, Wrong = 3 };

    using CollectionViewCell::CollectionViewCell;

    void setNumber(const std::string& number);
    const std::string& number() const { return number_; }
    // Any other value is kept and changes no picture.
    void setType(long type);
    long type() const { return type_; }

    std::weak_ptr<ui::ImageView> imageView1;
    std::weak_ptr<ui::Label> numberLabel;

    void awakeFromNib() override;
    static void outlets(ui::OutletTable<QXAnswerSheetCollectionViewCell>& table);

private:
    std::string number_;
    long type_ = NotAnswered;
};
