/*
 * Reads one favourites row. kind() reads "typ" on each call and the shared accessors switch on it,
 * so a missing or null "typ" means a folder and an unknown number means Other. The in-folder
 * accessors read the integer of "typ" directly rather than through kind().
 */
#include "records/YVFavouriteRow.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"

YVFavouriteRow::Kind YVFavouriteRow::kind() const {
    const fnd::Value& typ = row_["typ"];
    if (typ.isNil() || typ.isNull()) return Kind::Folder;
    switch (typ.integerValue()) {
    case 0: return Kind::Question;
    case 1: return Kind::Lesson;
    case 2: return Kind::MockQuestion;
    case 3: return Kind::Video;
    case 4: return Kind::Picture;
    default: return Kind::Other;
    }
}

std::string YVFavouriteRow::id() const { return textfields::textOrEmpty(row_["id"]); }

std::string YVFavouriteRow::typ() const { return textfields::textOrEmpty(row_["typ"]); }

std::optional<std::string> YVFavouriteRow::title() const {
    switch (kind()) {
    case Kind::Folder:
        // For example, the name "错题" with num 3 gives "错题(3)".
        return fnd::format("%@(%@)", textfields::textOrEmpty(row_["name"]), textfields::countOrZero(row_["num"]));
    case Kind::Other: return std::nullopt;
    default: return textfields::textOrEmpty(row_["name"]);
    }
}

std::string YVFavouriteRow::iconName() const {
    switch (kind()) {
    case Kind::Folder: return kFolderIcon;
    case Kind::Question: return kQuestionIcon;
    case Kind::Lesson: return kLessonIcon;
    case Kind::MockQuestion: return kMockQuestionIcon;
    default: return {};
    }
}

std::string YVFavouriteRow::cover() const {
    const Kind shown = kind();
    // Only videos and pictures carry a cover; other kinds return empty even if the row has one.
    if (shown != Kind::Video && shown != Kind::Picture) return {};
    const fnd::Value& cover = row_.safeObjectForKey("cover");
    return cover.isNil() ? std::string() : cover.stringValue();
}

YVFavouriteRow::Opening YVFavouriteRow::opening() const {
    switch (kind()) {
    case Kind::Folder: return Opening::Folder;
    case Kind::Lesson: return Opening::Lesson;
    case Kind::Video: return Opening::Video;
    case Kind::Picture: return Opening::Nothing;
    // Question, mock question and Other all open as a question.
    default: return Opening::Question;
    }
}

YVFavouriteRow::Opening YVFavouriteRow::openingInFolder() const {
    // Any typ other than 1 opens as a question; there is no folder case here.
    return row_["typ"].integerValue() == 1 ? Opening::Lesson : Opening::Question;
}

std::string YVFavouriteRow::iconNameInFolder() const {
    switch (row_["typ"].integerValue()) {
    case 0: return kQuestionIcon;
    case 1: return kLessonIcon;
    default: return {};
    }
}

bool YVFavouriteRow::isFolderWithId(const fnd::Value& row, const std::string& id) {
    // Both ids are compared by integer value, so a row id of 7 matches the text "7".
    return YVFavouriteRow(row).isFolder() && row["id"].integerValue() == fnd::Value(id).integerValue();
}
