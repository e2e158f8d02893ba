/*
 * Loads the wrong-question tree from the server and shows it through a YVCategoryTreeTable rebuilt
 * from book for each table question. reload sends a reading under a ReadingOrder ticket.
 * treeArrived keeps only the answers readings_ still takes, updates book, and tells the host
 * through endFresh and tabDidChange. Header, row and button taps come back to this tab as target
 * actions. The first two change book's folds and redraw; the third opens the practice screen
 * through the host.
 */
#include "records/YVFuXiWrongBookTab.h"

#include "core/PracticeRunPage.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "platform/ui/StatusHUD.h"
#include "questions/trees/YVCategoryReply.h"
#include "shell/YVButton.h"

// It is registered under its own name, which is the name kTabKinds asks the registry for.
QD_REGISTER_CLASS(YVFuXiWrongBookTab);

namespace {

constexpr const char* kPracticeScreen = "YVXingCeLianXiDetailViewController";

// Each drawing uses one look: 56-point YVJieXiView tiles, a line rect for each row kind with no
// branch line, and counts in the names.
YVCategoryTreeTable::Look wrongBookLook() {
    return {.tileNibName = "YVJieXiView",
            .tileHeight = YVFuXiWrongBookTab::kRowHeight,
            .lines = {.unfoldedHeaderLower = ui::Rect{18, 36, 1, 20},
                      .leafUpper = {18, 0, 1, 25},
                      .leafLower = {18, 37, 1, 19},
                      .branch = std::nullopt,
                      .stackedUpper = {18, 0, 1, 25},
                      .stackedLower = {18, 32, 1, 24}},
            .cellIdentifier = "cellIdentifier11",
            .runButtonImage = "content_btn查看.png",
            .countInName = true};
}

}  // namespace

void YVFuXiWrongBookTab::reload() {
    // The review centre's, whatever screen is on top now (YVFuXiPagedTab).
    auto screen = host();
    ui::StatusHUD::showWithStatus(kLoadingText, ui::StatusHUD::MaskType::Clear,
                                  screen ? screen->hostViewController() : nullptr);
    // Each reload takes a new ticket and records it as lastAsked_, so only the newest reading can
    // end a wait once a session has ended.
    auto ticket = readings_.sending(kWholeBook);
    lastAsked_ = ticket;
    ServerRequest{"category/listByWrong", fnd::Dictionary{}, ServerRequest::Road::OldStyle, ServerRequest::Data::Array}
        .send(this, [this, ticket](const ServerAnswer& answer) { treeArrived(ticket, answer); });
}

void YVFuXiWrongBookTab::treeArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer) {
    // Older than the tree taken already, which settled the screen: it would
    // put back counts the candidate has since changed elsewhere.
    if (answer && !readings_.take(ticket)) return;
    auto screen = host();
    if (sessionEnded(answer)) {
        // Its session has ended: the wait ends, unless a newer reading waits
        // now, and the book shown (or the lack of one, which is no empty
        // book) stays.
        if (ticket.sent != lastAsked_.sent) return;
        if (screen) screen->endFresh();
        // Only a status HUD is dismissed; any other kind is left showing.
        if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
        return;
    }
    if (screen) screen->endFresh();
    if (!hasReply(answer)) {
        ui::StatusHUD::showErrorWithStatus(kFailedText);
        // With no reply the tree stays, and tabDidChange matches the empty view to it.
        if (screen) screen->tabDidChange(*this);
        return;
    }
    auto nodes = YVCategoryReply::nodesOf(answer);
    if (!nodes) {
        // A refusal shows the server's text and leaves the tree and the empty view as they were;
        // the pull has already ended.
        ui::StatusHUD::showErrorWithStatus(nodes.error());
        return;
    }
    ui::StatusHUD::dismiss();
    book.takeNodes(*nodes);
    // The host redraws only if this tab is on show.
    if (screen) screen->tabDidChange(*this);
}

YVCategoryTreeTable YVFuXiWrongBookTab::drawing() const {
    // The tap targets need a shared pointer to this tab, so the const one from shared_from_this is
    // cast back to a mutable one.
    auto tab = std::const_pointer_cast<YVFuXiWrongBookTab>(
        std::static_pointer_cast<const YVFuXiWrongBookTab>(shared_from_this()));
    return YVCategoryTreeTable(book.tree, book.folds, wrongBookLook(),
                               {.section = ui::TargetAction::member(tab, &YVFuXiWrongBookTab::sectionClick),
                                .row = ui::TargetAction::member(tab, &YVFuXiWrongBookTab::cateCellRowClick),
                                .run = ui::TargetAction::member(tab, &YVFuXiWrongBookTab::gotoDetail)});
}

// Each table question builds a fresh drawing from book, so the answer matches the tree and folds
// as they stand.
long YVFuXiWrongBookTab::numberOfSections() const { return drawing().numberOfSections(); }

long YVFuXiWrongBookTab::numberOfRows(long section) const { return drawing().numberOfRows(section); }

double YVFuXiWrongBookTab::heightForRow(const ui::IndexPath& indexPath) const {
    return drawing().heightForRow(indexPath);
}

// Every header is 56 points high, whatever its section.
double YVFuXiWrongBookTab::heightForHeader(long) const { return kRowHeight; }

ui::ViewPtr YVFuXiWrongBookTab::viewForHeader(long section) { return drawing().viewForHeader(section); }

ui::TableViewCellPtr YVFuXiWrongBookTab::cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    auto cell = drawing().cellForRow(table, indexPath);
    // Rows take no selection highlight; their taps arrive through the drawing's targets.
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

void YVFuXiWrongBookTab::redraw() {
    auto screen = host();
    auto table = screen ? screen->hostTable() : nullptr;
    // The table is redrawn only while this tab is on show; otherwise the next switch reloads it.
    if (table && screen->isCurrentTab(*this)) table->reloadData();
}

void YVFuXiWrongBookTab::sectionClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    // The sender's tag is the category id, and book updates its folds for that id.
    book.sectionClick(sender->tag);
    redraw();
}

void YVFuXiWrongBookTab::cateCellRowClick(const std::shared_ptr<ui::View>& sender) {
    if (!sender) return;
    book.rowClick(sender->tag);
    redraw();
}

void YVFuXiWrongBookTab::gotoDetail(const std::shared_ptr<ui::View>& sender) {
    auto button = std::dynamic_pointer_cast<YVButton>(sender);
    auto node = button ? std::dynamic_pointer_cast<YVXingCeCategory>(button->detail) : nullptr;
    if (!node) return;
    // book works out the category ids, the question count and the name for the questions under the
    // node.
    const auto review = book.reviewOf(*node);
    if (review.nothingToReview) {
        ui::StatusHUD::showErrorWithStatus(YVWrongBook::kNothingToReview);
        return;
    }
    auto screen = host();
    PracticeRunPage* practice = nullptr;
    // makeScreenAnswering sets practice for the new screen, and practice is used only once run
    // exists.
    auto run = screens::makeScreenAnswering(kPracticeScreen, practice);
    if (!screen || !run) return;
    practice->setCategoryIds(fnd::Value(review.categoryIds));
    practice->setQuestionCount(review.questionCount);
    practice->setCategoryId(review.categoryId);
    practice->setCategoryName(review.categoryName);
    practice->setIsFromCuoTiBen(true);
    screen->push(run);
}
