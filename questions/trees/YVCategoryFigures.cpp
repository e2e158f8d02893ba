/*
 * Each figure reads the node's server values as numbers. A count that is missing or not positive
 * gives a zero result instead of a division.
 */
#include "questions/trees/YVCategoryFigures.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Format.h"

namespace {

// A missing value prints as "0", so a text figure never shows a gap.
std::string asText(const fnd::Value& value) { return value.isNil() ? "0" : value.stringValue(); }

}  // namespace

float YVCategoryFigures::progress(const YVXingCeCategory& node) {
    double total = node.questionCount.doubleValue();
    if (!(total > 0)) return 0.0f;
    // Example: 30 answered of 20 questions gives 1.5, which is clamped to 1.0.
    return static_cast<float>(std::clamp(node.userDoCount.doubleValue() / total, 0.0, 1.0));
}

std::string YVCategoryFigures::rightRate(const YVXingCeCategory& node) {
    double right = node.userDoRightCount.doubleValue();
    double done = node.userDoCount.doubleValue();
    if (right == 0 || !(done > 0)) return "0%";
    // Example: 3 right of 7 answered gives 42.857…, which rounds to "43%".
    return fnd::format("%i%%", static_cast<int>(std::round(right / done * 100.0)));
}

std::string YVCategoryFigures::ranking(const YVXingCeCategory& node) {
    if (node.rank.doubleValue() == 0) return "0";
    return asText(node.rank) + "/" + asText(node.doUsersCount);
}

std::string YVCategoryFigures::answeredOfTotal(const YVXingCeCategory& node) {
    return asText(node.userDoCount) + "/" + asText(node.questionCount);
}
