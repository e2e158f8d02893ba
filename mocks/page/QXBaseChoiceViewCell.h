// One option row of a question page: the status mark, the letter, and the
// option's text or picture. Chosen options show the chosen mark and the
// letter and text in the number colour (#24ACC4); others a plain mark in
// black. Rows are `kVerticalSpace` taller than their text (or picture) and
// the text is set 17 points in a column 0.75 × the screen width wide.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QXBaseChoiceViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QXBaseChoiceViewCell";
    static constexpr double kTextSize = 17;
    static constexpr double kVerticalSpace = 25;
    static constexpr double kContentX = 60;

    QXBaseChoiceViewCell();

    // The text's measured height in the option column.
    static double measuredHeightOfText(const std::string& text);
    // The room the text takes in a row: its measured height + 1.
    static double heightOfText(const std::string& text) { return measuredHeightOfText(text) + 1; }
    // A row's height for a text measured that high: + 1, + the vertical space.
    static double rowHeightForMeasured(double measured) { return measured + 1 + kVerticalSpace; }
    // The option column's width: 0.75 × the screen width.
    static double contentWidth();
    // The option text as shown (HTML read; 17 points).
    static ui::AttributedString styledText(const std::string& text);

    void setHeadContent(const std::string& letter);
    void setContent(const std::string& text);
    void setImageContentView(const std::shared_ptr<ui::ImageView>& view);
    // Applies the look of `mIsSelected`.
    void invokeUpdateStatusSelected();
    // Back to the unchosen look (single-choice rows only).
    void revokeContentStatusSelceted();
    // The status mark's image name for the mode and state.
    std::string choiceIamgeName() const;

    bool mIsSingleChoice = false;
    bool mIsSelected = false;
    long long mIndex = 0;
    std::string headContent;
    std::string content;
    std::shared_ptr<ui::ImageView> imageContentView;

    const std::shared_ptr<ui::ImageView>& statusView() const { return statusView_; }
    const std::shared_ptr<ui::Label>& letterLabel() const { return letterLabel_; }
    const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }

private:
    void applyColour(const ui::Color& colour);

    std::shared_ptr<ui::ImageView> statusView_;
    std::shared_ptr<ui::Label> letterLabel_;
    std::shared_ptr<ui::Label> contentLabel_;
};
