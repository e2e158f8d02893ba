/*
 * Packs a tapped paper into a YVPaperOpening sender for the paper segue and checks its allowed
 * time. allowedSeconds decides both whether the list opens the paper and what time applyTo gives
 * the timed screen.
 */
#include "practice/papers/YVPaperOpening.h"

#include <cctype>
#include <cmath>

#include "core/TextFields.h"
#include "practice/papers/YVPaperPages.h"
#include "practice/timed/YVKaoShiDetailViewController.h"

YVPaperOpening::YVPaperOpening(const YVKaoshi& paper, int questionType)
    : dictionary_{{"subjectId", paper.questionSubjectId},
                  {"questionSubjectTitle", paper.questionSubjectTitle},
                  {"moduleId", questionType == YVPaperPages::kMock ? "4" : "3"},
                  {"doTime", paper.doTime}} {}

std::optional<int> YVPaperOpening::allowedSeconds(const fnd::Value& doTime) {
    long long seconds = 0;
    if (doTime.isInteger()) {
        seconds = doTime.integerValue();
    } else if (doTime.isReal()) {
        double value = doTime.doubleValue();
        // A real value must be whole and within a day before the cast, so 90.0 gives 90, while
        // 90.5 or 1e20 give nothing.
        if (!std::isfinite(value) || value != std::trunc(value) || std::abs(value) > kMostSeconds) return std::nullopt;
        seconds = static_cast<long long>(value);
    } else if (doTime.isText()) {
        std::string_view text = doTime.text();
        auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        // At most nine digits keeps the number small, and the digit check rejects signs, so " 600
        // " passes and "-5" does not.
        if (text.empty() || text.size() > 9) return std::nullopt;
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        seconds = doTime.integerValue();
    } else {
        return std::nullopt;
    }
    // Zero and anything over 86400 are refused, so "0" and 86401 both give nothing.
    if (seconds < 1 || seconds > kMostSeconds) return std::nullopt;
    return static_cast<int>(seconds);
}

void YVPaperOpening::applyTo(const std::shared_ptr<ui::ViewController>& destination) const {
    auto paper = std::dynamic_pointer_cast<YVKaoShiDetailViewController>(destination);
    if (!paper) return;
    paper->setQuestionSubjectTitle(textfields::textOrEmpty(dictionary_["questionSubjectTitle"]));
    paper->setSubjectId(textfields::textOrEmpty(dictionary_["subjectId"]));
    paper->setModuleId(textfields::textOrEmpty(dictionary_["moduleId"]));
    // A time that fails the check becomes 0 here.
    paper->setDoTime(allowedSeconds(dictionary_["doTime"]).value_or(0));
}
