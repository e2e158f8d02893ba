// One row of the answer history ("do/history"): a finished practice run,
// test, paper or online mock, read from the reply's dictionary. What the row
// shows and what a tap on it opens are decided here; the tab draws and opens.
//
// "createTime" comes in milliseconds. The row's date reads it so; the score
// reports read seconds, so the score dictionary carries it divided by 1000
// (a report would otherwise date the hand-in thousands of years ahead).
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVAnswerHistoryRow {
public:
    static constexpr const char* kPracticeIcon = "content_tab来源-练习.png";
    static constexpr const char* kTestIcon = "content_tab来源-测试.png";
    static constexpr const char* kMockIcon = "content_tab来源-模考.png";

    enum class Opening {
        Analysis,     // a practice run: its questions in the analysis pager
        TestReport,   // the test's score report
        PaperReport,  // a real or mock paper's score report
        OnlineMock,   // the online mock's results, through the facade
        Nothing,
    };

    explicit YVAnswerHistoryRow(fnd::Value row) : row_(std::move(row)) {}

    long long moduleId() const { return field("moduleId").integerValue(); }
    // The category of a practice run, the title of anything else.
    std::string name() const;
    std::string iconName() const;
    std::string countText() const;  // "共%@道 答对%@道"
    std::string dateText() const;   // "yyyy-MM-dd" in the device's zone
    Opening opening() const;

    std::string id() const { return text("id"); }
    std::string moduleIdText() const { return text("moduleId"); }
    std::string subjectId() const { return text("subjectId"); }
    std::string subjectTitle() const { return text("subjectTitle"); }
    std::string categoryName() const { return text("categoryName"); }
    fnd::Value categoryId() const { return field("categoryId"); }
    // The online mock's subject id as the results want it: a number.
    long long onlineMockSubjectId() const { return field("subjectId").integerValue(); }

    // What a score report is given: the row with "SubjectTitle" set and
    // "createTime" in seconds ("%f").
    fnd::Value scoreDictionary() const;

private:
    fnd::Value field(const char* key) const;
    std::string text(const char* key) const;

    fnd::Value row_;
};
