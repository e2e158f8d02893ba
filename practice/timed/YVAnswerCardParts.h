// The parts of a paper as its answer card shows them: per part of the
// paper's part list ({"beginNo", "endNo", "partName", "categoryName"},
// numbers 1-based and inclusive, read by integer value) the range of the
// paper's questions it holds.
//
// A range is clamped to the questions there are: a part that starts before
// the first question starts at it, one that ends after the last ends there,
// and a part that lies wholly outside (or ends before it begins, or is no
// dictionary) holds no questions. So a card never reaches past the end of
// the question list, whatever the server sent; an empty paper gives parts
// that hold nothing. There is no limit on the number of parts.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "questions/records/YVXingCeDetail.h"

class YVAnswerCardParts {
public:
    struct Part {
        std::string partName;
        std::string categoryName;
        // 0-based position of the part's first question in the paper.
        long first = 0;
        // How many questions the part holds after clamping.
        long count = 0;
    };

    static std::vector<Part> partsOf(const fnd::Value& cateGoryArray, long questionCount);

    // How many of the part's questions have their id in `answered`.
    static long answeredIn(const Part& part, const std::vector<YVXingCeDetailPtr>& data,
                           const std::set<long long>& answered);
    // Whether the question's id is in `answered`.
    static bool isAnswered(const YVXingCeDetail* question, const std::set<long long>& answered);
};
