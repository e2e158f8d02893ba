/*
 * Keeps the parts read from the server, one fold flag per part, and the history questions, and
 * answers the report table from them. Part sections run from 1 to N and index parts_ and open_ at
 * section − 1. Tiles come from tilesFrom, which numbers from a first question and marks each tile
 * by the question found at that number.
 */
#include "exam/reports/YVScoreReportLayout.h"

#include "platform/foundation/Format.h"
#include "questions/grid/YVAnswerGrid.h"

namespace {

std::string textOf(const fnd::Value& record, const char* key) {
    fnd::Value value = record.safeObjectForKey(key);
    return value.isNil() ? std::string() : value.stringValue();
}

}  // namespace

void YVScoreReportLayout::setParts(const fnd::Value& parts) {
    // Fold flags are reassigned after the parts, so both vectors always have the same size and
    // every part starts folded.
    parts_.clear();
    if (parts.isArray()) {
        for (const auto& record : parts.array()) {
            if (!record.isDictionary()) continue;
            parts_.push_back({record["beginNo"].integerValue(), record["endNo"].integerValue(),
                              textOf(record, "partName"), textOf(record, "categoryName")});
        }
    }
    open_.assign(parts_.size(), false);
}

// With 3 parts there are 6 sections: 0 summary, 1–3 parts, 4 advice, 5 exam points.
long YVScoreReportLayout::numberOfSections() const { return parts_.empty() ? 1 : partCount() + 3; }

YVScoreReportLayout::Kind YVScoreReportLayout::kindOf(long section) const {
    // Negative sections, and every section when there are no parts, count as the summary.
    if (section <= 0 || parts_.empty()) return Kind::Summary;
    if (section <= partCount()) return Kind::Part;
    return section == partCount() + 1 ? Kind::Advice : Kind::ExamPoints;
}

long YVScoreReportLayout::rowsIn(long section, long examPoints) const {
    switch (kindOf(section)) {
    case Kind::Summary:
    case Kind::Advice: return 1;
    // A folded part keeps its header but has no row.
    case Kind::Part: return isOpen(section) ? 1 : 0;
    case Kind::ExamPoints: return examPoints;
    }
    return 0;
}

double YVScoreReportLayout::headerHeight(long section) const {
    return kindOf(section) == Kind::Part ? kHeaderHeight : 0;
}

const YVScoreReportLayout::Part* YVScoreReportLayout::partAt(long section) const {
    if (kindOf(section) != Kind::Part) return nullptr;
    // kindOf has already confined section to 1..partCount, so section − 1 indexes parts_ within
    // range.
    return &parts_[static_cast<std::size_t>(section - 1)];
}

bool YVScoreReportLayout::isOpen(long section) const {
    return partAt(section) && open_[static_cast<std::size_t>(section - 1)];
}

void YVScoreReportLayout::toggle(long section) {
    if (!partAt(section)) return;
    auto at = static_cast<std::size_t>(section - 1);
    open_[at] = !open_[at];
}

std::string YVScoreReportLayout::headerText(long section) const {
    const Part* part = partAt(section);
    if (!part) return {};
    long right = 0;
    // Unmarked tiles for numbers the history lacks count as not right, but the total still comes
    // from the part's range. For example, numbers 11–20 with 7 right give "(7/10)".
    for (const Tile& tile : tilesOf(section)) right += tile.mark == Mark::Right ? 1 : 0;
    return fnd::format("%@ %@ (%ld/%ld)", part->partName, part->categoryName, right, part->count());
}

std::vector<YVScoreReportLayout::Tile> YVScoreReportLayout::tilesOf(long section) const {
    const Part* part = partAt(section);
    // Part grids always use the paper rule.
    return part ? tilesFrom(part->beginNo, part->count(), Rule::Paper) : std::vector<Tile>{};
}

std::vector<YVScoreReportLayout::Tile> YVScoreReportLayout::allTiles(Rule rule) const {
    return tilesFrom(1, static_cast<long>(questions_.size()), rule);
}

std::vector<YVScoreReportLayout::Tile> YVScoreReportLayout::tilesFrom(long firstNumber, long count, Rule rule) const {
    std::vector<Tile> tiles;
    tiles.reserve(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k) {
        const long number = firstNumber + k;
        const YVXingCeDetail* question = questionNumbered(number);
        // The frame comes from the position k within this grid, not from the question number, so
        // every part's grid starts in its first slot.
        tiles.push_back({number, question ? markOf(question, rule) : Mark::Unmarked, YVAnswerGrid::frameAt(k)});
    }
    return tiles;
}

const YVXingCeDetail* YVScoreReportLayout::questionNumbered(long number) const {
    // Numbers are 1-based: number 1 reads questions_[0], and 0 or anything past the end gives no
    // question.
    if (number < 1 || number > static_cast<long>(questions_.size())) return nullptr;
    return questions_[static_cast<std::size_t>(number - 1)].get();
}

YVScoreReportLayout::Mark YVScoreReportLayout::markOf(const YVXingCeDetail* question, Rule rule) {
    if (!question) return Mark::Unmarked;
    // A paper counts only integer value 1 as right; a test uses the Boolean reading of the same
    // value.
    const bool right = rule == Rule::Paper ? question->isRight.integerValue() == 1 : question->isRight.boolValue();
    return right ? Mark::Right : Mark::Wrong;
}

double YVScoreReportLayout::adviceHeight(const std::string& advice, double textHeight) {
    // For example, text 40 high gives a 95-point row.
    return advice.empty() ? 0 : textHeight + kAdvicePadding;
}
