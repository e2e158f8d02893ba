#include "account/YVUserProfileTexts.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

namespace {

constexpr std::size_t kRegionsShown = 2;

std::string textOf(const fnd::Value& value) {
    return value.isNil() || value.isNull() ? std::string() : value.stringValue();
}

// A region's name, whichever shape the list was stored in.
std::string regionName(const fnd::Value& region) {
    if (region.isDictionary()) return textOf(region.safeObjectForKey("provinceName"));
    return textOf(region);
}

}  // namespace

const std::vector<std::string>& YVUserProfileTexts::sexNames() {
    static const std::vector<std::string> names = {"男", "女"};
    return names;
}

const std::vector<std::string>& YVUserProfileTexts::educationNames() {
    static const std::vector<std::string> names = {"大专", "本科", "硕士", "博士", "其他"};
    return names;
}

const std::vector<std::string>& YVUserProfileTexts::workExperienceNames() {
    static const std::vector<std::string> names = {"“三支一扶”大学生", "西部志愿者", "大学生村官",
                                                   "特岗计划教师",     "其他",       "无"};
    return names;
}

const std::vector<std::string>& YVUserProfileTexts::workYearNames() {
    static const std::vector<std::string> names = {"1年", "2年", "2年以上"};
    return names;
}

std::string YVUserProfileTexts::nameOfCode(const std::vector<std::string>& names, const fnd::Value& code) {
    long long index = code.integerValue() - 1;
    return index >= 0 && index < static_cast<long long>(names.size()) ? names[static_cast<std::size_t>(index)]
                                                                      : std::string();
}

std::string YVUserProfileTexts::sexText(const fnd::Value& sex) { return nameOfCode(sexNames(), sex); }

std::string YVUserProfileTexts::educationText(const fnd::Value& education) {
    return nameOfCode(educationNames(), education);
}

std::string YVUserProfileTexts::workExperienceText(const fnd::Value& basicWorkExp, const fnd::Value& basicWorkYear) {
    long long kind = basicWorkExp.integerValue();
    if (kind < 1 || kind > 5) return "无";
    std::string years = basicWorkYear.integerValue() == 3 ? "2年以上" : fnd::format("%@年", textOf(basicWorkYear));
    return fnd::format("%@|%@", nameOfCode(workExperienceNames(), basicWorkExp), years);
}

std::string YVUserProfileTexts::ageText(const fnd::Value& birthday, fnd::Date now) {
    std::string text = textOf(birthday);
    if (text.empty()) return {};
    static const fnd::DateFormatter yearFormat("yyyy");
    long long thisYear = fnd::Value(yearFormat.stringFromDate(now)).integerValue();
    long long birthYear = fnd::Value(text.substr(0, text.find('-'))).integerValue();
    return fnd::format("%d", static_cast<int>(thisYear - birthYear));
}

std::string YVUserProfileTexts::regionsText(const fnd::Value& provinces) {
    std::string text;
    if (!provinces.isArray()) return text;
    std::size_t shown = 0;
    for (const fnd::Value& region : provinces.array()) {
        if (shown == kRegionsShown) return fnd::format("%@ %@", text, "...");
        text = fnd::format("%@ %@", text, regionName(region));
        ++shown;
    }
    return text;
}
