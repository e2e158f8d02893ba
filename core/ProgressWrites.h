// The one way the candidate's unfinished work reaches the user defaults: a
// timed test's or paper's answers, time left and start (YVPlistFileManager's
// "kaoshiPlist", "kaoshiTimePlist", "kaoshiStartTimeKey") and the practice's
// unsent answers ("practiceKeptAnswers", YVPracticeKeptAnswers). Settings
// that are no progress (first-run flags, choices) write as ever.
//
// Each write goes to the file at once. One that does not commit (a full
// disk, an I/O error) keeps its values in the store's memory, where every
// reader (the restore offer, the answer cards, the hand-in) finds them and
// the next write that commits takes them to the file; the candidate is told
// at once (UnsavedProgressNotice), once until a write commits again: a
// failure while progress already waits for the file was told with the first.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

class ProgressWrites {
public:
    // Sets the key's value (nothing removes the key) and writes it. True once committed.
    static bool write(std::string_view key, const fnd::Value& value);
    // Sets the keys' values and writes them together: all reach the file or none.
    static bool write(const std::vector<std::pair<std::string, fnd::Value>>& values);
    // Whether the key's progress as last written is in the file.
    static bool saved(std::string_view key);
    // Whether any progress written here waits for the file: a write of it
    // failed and none has committed since. The timed screens' line that
    // says the answers are not being saved follows it.
    static bool waiting();
    // Whether the key is one of the progress written here (on the UI thread).
    static bool isProgress(std::string_view key);
};
