// One row of the candidate's favourites as the server lists it: a folder of
// the candidate's own (no "typ": "id", "name", "num") or a favourite entry
// ("typ": 0 question, 1 exam-point lesson, 2 question of a mock exam, 3
// video, 4 picture entry; "id" the favourite record, a video's own id;
// "name"; "cover" the picture of kinds 3 and 4). What the row shows and
// what a tap or a swipe on it does are read here, once, for the review
// centre's favourites and for the list of one folder.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class YVFavouriteRow {
public:
    enum class Kind { Folder, Question, Lesson, MockQuestion, Video, Picture, Other };
    // What a tap opens: a folder's entries, a lesson page (by "resolve/get"),
    // the video detail (no request), nothing, or a question page (by
    // "question/getQByROrN").
    enum class Opening { Folder, Lesson, Video, Nothing, Question };

    static constexpr const char* kFolderIcon = "content_tab类别-自定义收藏夹";
    static constexpr const char* kQuestionIcon = "content_tab类别-题目";
    static constexpr const char* kLessonIcon = "content_tab类别-讲解";
    static constexpr const char* kMockQuestionIcon = "content_tab来源-模考";
    static constexpr const char* kPicturePlaceholder = "默认图_视频图";

    explicit YVFavouriteRow(fnd::Value row) : row_(std::move(row)) {}

    const fnd::Value& dictionary() const { return row_; }
    Kind kind() const;
    bool isFolder() const { return kind() == Kind::Folder; }
    // The record id as text ("7", whether the server sent 7 or "7").
    std::string id() const;
    std::string typ() const;

    // A folder "name(num)", an entry its name; nothing for a kind not known.
    std::optional<std::string> title() const;
    // The icon image's name; empty where the row shows a picture (kinds 3
    // and 4) or nothing (a kind not known).
    std::string iconName() const;
    // The picture address of kinds 3 and 4; empty for none.
    std::string cover() const;
    // Only folders lead on to a list of their own.
    bool showsDisclosure() const { return isFolder(); }
    Opening opening() const;

    // A folder that holds nothing is deleted without asking.
    bool isEmptyFolder() const { return isFolder() && row_["num"].integerValue() == 0; }

    // In one folder's list an entry is a lesson (typ 1) or else a question.
    Opening openingInFolder() const;
    // The icon of an entry in one folder's list: empty (the cell's own) for
    // kinds other than 0 and 1.
    std::string iconNameInFolder() const;

    // Whether the row is the folder whose id has the integer value of `id`;
    // an entry row never is, whatever its id.
    static bool isFolderWithId(const fnd::Value& row, const std::string& id);

private:
    fnd::Value row_;
};
