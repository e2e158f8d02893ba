// What the candidate is told when their progress could not be written to
// the user defaults (ProgressWrites.h): the two-second status that lets
// touches through, over the screen on top of the key window, which is the
// one whose pick, clock or run made the write (they write as they happen,
// on the UI thread). The words are the exam hall's for a pick it could not
// keep: the candidate learns at once that the answers live only as long as
// the application runs, and what to do about it: make room, or, for a
// store in a folder that may not be written, give the folder named its
// rights back. The exam hall says its own words (its store and folder are
// its own) by the same status.
//
// The status is the word at once; what stays on the screen while the
// progress waits for the file is the screen's line (shell/UnsavedProgressLine.h),
// in the same words. A store that writes what it held back to its file
// (fnd::heldstores) takes the status away at once when the progress it
// spoke of is saved then: it must not stand over the next pick, saved.
#pragma once

#include <functional>
#include <string>

class UnsavedProgressNotice {
public:
    static constexpr const char* kText = "答案未能保存，请检查存储空间";
    // Followed by the store's folder.
    static constexpr const char* kNotWritableText = "答案未能保存，数据目录无法写入：";
    static constexpr double kSeconds = 2.0;
    // The status's identifier, for scripts: its words are the line's too.
    static constexpr const char* kStatusIdentifier = "unsavedProgressStatus";

    // What to do about the last write that failed, as the words after
    // what could not be saved: "请检查存储空间", or "数据目录无法写入：" and the folder.
    static std::string remedy();
    // The status's words: kText, or kNotWritableText and the folder.
    static std::string text();
    // Shows the status with text(), while progress written through
    // ProgressWrites waits for the file; nothing without a key window.
    static void show();
    // Shows the status with the words given, while `unsaved` says the
    // progress they speak of is not saved.
    static void show(const std::string& words, std::function<bool()> unsaved);
};
