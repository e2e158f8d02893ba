// The saved progress of the older timed tests and exams, so a paper can be
// resumed after the application was closed: the answers so far, the time
// left and the start time of each unfinished paper, and a (never written)
// store of news items read. Each store is one user-defaults entry holding
// the archive of an array of one-entry dictionaries {id: value}.
//
// The three paper stores belong to accounts: each entry is stored under
// "<subject id>@<user id>" of the user logged in when it was written, and
// every call sees and changes only the entries of the user logged in now,
// keyed by subject id alone. So one account never sees, restores or hands in
// another's picks, and a logout keeps a user's entries for their return. An
// entry without "@" (written before entries had owners) is nobody's.
//
// Ids are matched by their integer value (the text "12" and the number 12
// name the same subject), except in the news store, where they are text.
// Every write and remove archives the whole array, stores it and
// synchronises, so a pick is on disk when the call returns. The paper stores
// write through ProgressWrites: a write that fails (a full disk) is told to
// the candidate, and its entries stay in memory for every reader until a
// later write takes them to the file.
#pragma once

#include "platform/foundation/Value.h"

class YVPlistFileManager {
public:
    static constexpr const char* kKaoshiPlist = "kaoshiPlist";
    static constexpr const char* kKaoshiTimePlist = "kaoshiTimePlist";
    static constexpr const char* kKaoshiStartTimeKey = "kaoshiStartTimeKey";
    static constexpr const char* kZixunPlistKey = "zixunPlistKey";

    // Answers: the item {question key: answer record} replaces the item of
    // the same question in the subject's list (appended at its end), and the
    // subject moves to the front of the store.
    static void kaoshiPlistFileWrite(const fnd::Value& answerItem, const fnd::Value& subjectId);
    // The subject entries, or nothing when the store was never written.
    static fnd::Value kaoshiPlistFileRead();
    static void removeKaoshiPlistofSubjectId(const fnd::Value& subjectId);

    // Time left: the entry {subject id: seconds as text} moves to the end.
    static void kaoshiTimeWrite(const fnd::Value& entry);
    static fnd::Value kaoshiTimeRead();
    static void kaoshiTimeRemove(const fnd::Value& subjectId);

    // Start time: the entry {subject id: seconds since 1970} moves to the end.
    static void kaoshiStartTime(const fnd::Value& entry);
    static fnd::Value kaoshiStartTimeRead();
    static void kaoshiStartTimeRemove(const fnd::Value& subjectId);

    // News read: an entry replaces those of the same id (as text) in place;
    // an id not stored yet is appended.
    static void zixunPlistWrite(const fnd::Value& entry);
    static fnd::Value zixunPlistRead();

    // Drops every unfinished paper at once: answers, time left and start
    // times become empty lists in one write, so no paper is ever left with a
    // running clock and no answers.
    static void removeAllUnfinishedPapers();
};
