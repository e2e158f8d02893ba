// The answers of unfinished timed tests and papers as the timed pages, the
// answer cards and the hand-in see them, over the saved-paper store
// (YVPlistFileManager, "kaoshiPlist"): per subject a list of one-key items
// {question id: answer entry}, the entry being
//   {"questionId", "userChoice" (YVAnswerChoice), "isRight" 1/0, "doTime" s}.
// Subject and question ids match by their integer value ("12" is 12).
// A question counts as answered when its subject holds an item for it,
// whatever the entry says (an emptied choice too). The store keeps one
// element per subject; should it hold several whose ids have the same
// integer value ("12" and 12), the last one is the subject's answers (what a
// hand-in posts), for every reader alike.
#pragma once

#include <set>

#include "platform/foundation/Value.h"

class YVSavedAnswers {
public:
    // Whether the store holds an answer list for the subject, even an empty one.
    static bool hasItems(const fnd::Value& subjectId);
    // The subject's items in the order saved; empty when none.
    static fnd::Array itemsOf(const fnd::Value& subjectId);
    // The saved entry of one question of the subject; nil when none.
    static fnd::Value entryFor(const fnd::Value& subjectId, const fnd::Value& questionId);
    // The integer values of the subject's answered question ids.
    static std::set<long long> answeredQuestionIds(const fnd::Value& subjectId);
    // Saves the entry under its "questionId", replacing the question's
    // earlier answer; on disk when the call returns (a write that fails is
    // told and kept in memory: core/ProgressWrites.h).
    static void write(const fnd::Value& subjectId, const fnd::Value& entry);
};
