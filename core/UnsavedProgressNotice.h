// What the candidate is told when their progress could not be written to
// the user defaults (ProgressWrites.h): the two-second status that lets
// touches through, over the screen on top of the key window, which is the
// one whose pick, clock or run made the write (they write as they happen,
// on the UI thread). The words are the exam hall's for a pick it could not
// keep: the candidate learns at once that the answers live only as long as
// the application runs, and what to do about it.
#pragma once

class UnsavedProgressNotice {
public:
    static constexpr const char* kText = "答案未能保存，请检查存储空间";
    static constexpr double kSeconds = 2.0;

    // Shows the status; nothing without a key window.
    static void show();
};
