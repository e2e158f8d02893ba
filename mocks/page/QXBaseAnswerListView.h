// The options of a question page: a table that is its own data source and
// delegate, one row per option text or picture, lettered from "A". What it
// draws as chosen is always `answerString` (the stored choice, then each
// pick as the page records it), so a single choice never leaves an earlier
// option looking chosen and a revisited page shows what is stored.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class QXBaseAnswerListView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Made with its delegate and data source itself: no scrolling, no separators.
    static std::shared_ptr<QXBaseAnswerListView> make(const ui::Rect& frame);

    // The letter of an option position: "A", "B", … (a sixth option is "F").
    static std::string letterFor(long position);
    // The height of a row of that text, or of that picture.
    static double rowHeightForText(const std::string& text);
    static double rowHeightForPicture(const ui::ImageView& picture);

    // Each ignores an empty list; otherwise it shows that kind and reloads.
    void setTextDataArray(const std::vector<std::string>& texts);
    void setImageVDataArray(const std::vector<std::shared_ptr<ui::ImageView>>& pictures);
    // Called with the row of every option picked.
    void handleCallback(std::function<void(long row)> callback) { mCallback = std::move(callback); }
    // Whether the choice shown holds the position.
    bool isSelected(long position) const;
    // Shows this choice on the rows on screen now, without building them again.
    void showChoice(const std::string& answer);

    bool isPureTextContent = true;
    std::function<void(long row)> mCallback;
    bool mIsSingleChoice = false;
    long long mIndex = 0;
    std::string answerString;
    std::vector<std::string> textDataArray;
    std::vector<std::shared_ptr<ui::ImageView>> imageVDataArray;

    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;

    QXBaseAnswerListView();
};
