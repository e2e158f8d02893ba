/*
 * Splits a question list into answer-card parts from category entries, and counts the answered
 * questions in each part against a set of saved question ids.
 */
#include "practice/timed/YVAnswerCardParts.h"

#include <algorithm>

#include "core/TextFields.h"

std::vector<YVAnswerCardParts::Part> YVAnswerCardParts::partsOf(const fnd::Value& cateGoryArray, long questionCount) {
    std::vector<Part> parts;
    if (!cateGoryArray.isArray()) return parts;
    // A negative count acts as no questions.
    questionCount = std::max(0L, questionCount);
    for (const auto& entry : cateGoryArray.array()) {
        Part part;
        // An entry that is not a dictionary still adds a default Part, so the parts stay aligned
        // with the entries.
        if (entry.isDictionary()) {
            part.partName = textfields::textOrEmpty(entry.safeObjectForKey("partName"));
            part.categoryName = textfields::textOrEmpty(entry.safeObjectForKey("categoryName"));
            const long long begin = std::max(1LL, entry.safeObjectForKey("beginNo").integerValue());
            // With 20 questions, beginNo 5 and endNo 25 give begin 5 and end 20, so first is 4 and
            // count is 16.
            const long long end = std::min<long long>(questionCount, entry.safeObjectForKey("endNo").integerValue());
            if (begin <= end) {
                part.first = static_cast<long>(begin - 1);
                part.count = static_cast<long>(end - begin + 1);
            } else {
                // An empty range such as 8 to 3 sets first to 7 and leaves count at its default.
                part.first = static_cast<long>(std::min<long long>(begin - 1, questionCount));
            }
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

bool YVAnswerCardParts::isAnswered(const YVXingCeDetail* question, const std::set<long long>& answered) {
    // A null question counts as not answered.
    return question && answered.count(question->questionId.integerValue()) > 0;
}

long YVAnswerCardParts::answeredIn(const Part& part, const std::vector<YVXingCeDetailPtr>& data,
                                   const std::set<long long>& answered) {
    long count = 0;
    for (long k = 0; k < part.count; ++k) {
        auto index = static_cast<std::size_t>(part.first + k);
        // Positions past the end of the list are skipped.
        if (index < data.size() && isAnswered(data[index].get(), answered)) ++count;
    }
    return count;
}
