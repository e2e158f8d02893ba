/*
 * Lists the candidate's notes in a paged table, sends a tapped note to its own page and deletes a
 * swiped one. didAttach gives the paged base class its source, and the rows, the load-more row and
 * the row lookups it keeps are what cellForRow, didSelectRow and the delete path read. A note
 * whose "typ" is 0 is a question note and opens the note detail page by its question id; any other
 * opens the lesson page by the note's own id. An accepted delete is told to the list before the
 * tab reloads.
 */
#include "records/YVFuXiNotesTab.h"

#include "core/QuestionAnalysisPage.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "core/YVLessonPage.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVBijiTableViewCell.h"
#include "shell/YVTimeManager.h"

QD_REGISTER_CLASS(YVFuXiNotesTab);

namespace {

// Storyboard identifiers in "Main" for the two pages a note can open.
constexpr const char* kNoteDetail = "YVFuXiNoteDetailViewController";
constexpr const char* kLessonPage = "YVFuXiJiangjieViewController";
// The note detail shows a question with its analysis; the lesson page takes a note's id as "2".
constexpr const char* kQuestionReqType = "0";
constexpr const char* kNoteReqType = "2";

}  // namespace

// Default road, no extra parameters and an empty rows key: "data" itself is the row array.
void YVFuXiNotesTab::didAttach() { makeList(Source{"note/listNote"}); }

double YVFuXiNotesTab::heightForRow(const ui::IndexPath& indexPath) const {
    return heightOfRow(indexPath.row, kRowHeight);
}

// Only a "typ" whose integer value is 0 counts as a question note; every other value gets the
// lesson icon and the lesson page.
bool YVFuXiNotesTab::isQuestionNote(const fnd::Value& note) { return note.safeObjectForKey("typ").integerValue() == 0; }

ui::TableViewCellPtr YVFuXiNotesTab::cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    if (isLoadMoreRow(indexPath.row)) return loadMoreCell(table, indexPath);
    auto cell = YVBijiTableViewCell::dequeue(table);
    if (!cell) return nullptr;
    const fnd::Value note = rowAt(indexPath.row);
    if (auto icon = cell->imgView.lock())
        icon->setImage(ui::Image::imageNamed(isQuestionNote(note) ? kQuestionIcon : kLessonIcon));
    if (auto text = cell->name.lock()) text->setText(textfields::textOrEmpty(note.safeObjectForKey("note")));
    // The text falls back to empty when "note" is absent; "createTime" goes through
    // YVTimeManager's formatting.
    if (auto day = cell->date.lock()) day->setText(YVTimeManager::string4WithDate(note.safeObjectForKey("createTime")));
    return cell;
}

void YVFuXiNotesTab::didSelectRow(const ui::IndexPath& indexPath) {
    auto screen = host();
    // The load-more row has no page to open.
    if (!screen || isLoadMoreRow(indexPath.row)) return;
    const fnd::Value note = rowAt(indexPath.row);
    if (note.isNil()) return;
    if (isQuestionNote(note)) {
        auto page = screens::instantiate("Main", kNoteDetail);
        auto question = screens::as<QuestionAnalysisPage>(page, kNoteDetail);
        // A screen that is not a QuestionAnalysisPage leaves the tap with no effect.
        if (!question) return;
        // reqType "0" has integer value 0, so the detail page shows the read-only analysis, not
        // the options page.
        question->setReqType(kQuestionReqType);
        question->setQuestionId(textfields::textOrEmpty(note.safeObjectForKey("questionId")));
        question->setTitleName(kTitleName);
        screen->push(page);
        return;
    }
    auto page = screens::instantiate("Main", kLessonPage);
    auto lesson = screens::as<YVLessonPage>(page, kLessonPage);
    if (!lesson) return;
    // The lesson page gets the note's own "id", not a question id.
    lesson->setResolveId(textfields::textOrEmpty(note.safeObjectForKey("id")));
    lesson->setReqType(kNoteReqType);
    lesson->setTitleName(kTitleName);
    screen->push(page);
}

// Only data rows can be swiped; the load-more row and rows out of range read as nil.
bool YVFuXiNotesTab::canDeleteRow(const ui::IndexPath& indexPath) const { return !rowAt(indexPath.row).isNil(); }

void YVFuXiNotesTab::deleteRow(const ui::IndexPath& indexPath) {
    const fnd::Value note = rowAt(indexPath.row);
    if (note.isNil()) return;
    // The server gets the note's kind and id; the row stays on show until the reload that follows
    // an accepted answer.
    fnd::Value parameters(fnd::Dictionary{{"typ", note.safeObjectForKey("typ")}, {"id", note.safeObjectForKey("id")}});
    ServerRequest{"note/operateNote", std::move(parameters), ServerRequest::Road::OldStyle}.send(
        this, &YVFuXiNotesTab::deleted);
}

// A note the server would not delete stays; a failed delete is only logged,
// and so is one whose session has ended (whose muted word would take down
// the progress of a reading for the session now).
void YVFuXiNotesTab::deleted(const ServerAnswer& answer) {
    auto screen = host();
    // The pull-down refresh ends on every answer.
    if (screen) screen->endFresh();
    if (answer) {
        // changeAnswered comes before the reload, so a page asked before the delete is not taken
        // while the page 1 asked by the reload is.
        changeAnswered();
        if (screen) screen->reloadCurrentTab();
    } else if (!hasReply(answer)) {
        fnd::logWarning("note/operateNote: %@", answer.error().summary());
    } else {
        ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    }
}
