// The table of a score report, without its views: which section shows what,
// how many rows, how high, and the tiles of each answer grid.
//
// A paper's report: section 0 the summary; with N parts, sections 1 to N
// the parts (a 44-point header each, the grid a row only while unfolded),
// then the advice and the exam points; without parts the summary alone. A
// test's report: summary, one grid of every question, advice.
//
// A tile carries the question's number (its tag; the tile opens the analysis
// at number − 1) and is marked right or wrong by the question's `isRight`
// in the history: a paper counts the integer value 1 as right, a test the
// Boolean value. A part may name numbers the history does not hold (a short
// or failed history): those tiles stay unmarked. The fold flags grow with
// the parts, however many there are.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "questions/records/YVXingCeDetail.h"

class YVScoreReportLayout {
public:
    enum class Kind { Summary, Part, Advice, ExamPoints };
    enum class Mark { Right, Wrong, Unmarked };
    enum class Rule { Paper, Test };

    struct Tile {
        long number = 0;
        Mark mark = Mark::Unmarked;
        ui::Rect frame;
    };
    struct Part {
        long beginNo = 0;
        long endNo = 0;
        std::string partName;
        std::string categoryName;
        long count() const { return endNo >= beginNo ? endNo - beginNo + 1 : 0; }
    };

    static constexpr double kHeaderHeight = 44;
    static constexpr double kExamPointHeight = 44;
    static constexpr double kAdvicePadding = 55;

    // The parts of "subject/part" (records that are no dictionary are left out); all folded.
    void setParts(const fnd::Value& parts);
    void setQuestions(std::vector<YVXingCeDetailPtr> questions) { questions_ = std::move(questions); }
    const std::vector<YVXingCeDetailPtr>& questions() const { return questions_; }
    long partCount() const { return static_cast<long>(parts_.size()); }

    // The paper's table.
    long numberOfSections() const;
    Kind kindOf(long section) const;
    long rowsIn(long section, long examPoints) const;
    double headerHeight(long section) const;
    // The part of a part section, nothing for another section.
    const Part* partAt(long section) const;
    bool isOpen(long section) const;
    void toggle(long section);
    // "<partName> <categoryName> (<right>/<count>)".
    std::string headerText(long section) const;
    std::vector<Tile> tilesOf(long section) const;

    // A test's grid: every question, numbered from 1.
    std::vector<Tile> allTiles(Rule rule) const;

    // The height of the advice row for a text of that height: 0 without advice.
    static double adviceHeight(const std::string& advice, double textHeight);
    static Mark markOf(const YVXingCeDetail* question, Rule rule);

private:
    std::vector<Tile> tilesFrom(long firstNumber, long count, Rule rule) const;
    const YVXingCeDetail* questionNumbered(long number) const;

    std::vector<Part> parts_;
    std::vector<bool> open_;
    std::vector<YVXingCeDetailPtr> questions_;
};
