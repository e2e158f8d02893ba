/*
 * Turns the stored profile codes into the texts the profile rows show. Gender, education and work
 * experience use a 1-based index into fixed name lists, the age comes from the birthday's year,
 * and the exam regions come from a list of ids, names or records. A value that does not fit gives
 * "", or "无" for work experience.
 */
#include "account/YVUserProfileTexts.h"

#include <functional>
#include <map>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

namespace {

// At most two regions are named; a third adds "..." and ends the text.
constexpr std::size_t kRegionsShown = 2;

std::string textOf(const fnd::Value& value) {
    return value.isNil() || value.isNull() ? std::string() : value.stringValue();
}

// The exam regions by the ids the server gives them: the national exam and
// the provinces by their division codes. The login keeps a user's regions
// as these ids; only the profile's reply brings their names.
const std::map<std::string, std::string, std::less<>>& regionNamesById() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"100", "国考"}, {"11", "北京"}, {"12", "天津"},   {"13", "河北"}, {"14", "山西"}, {"15", "内蒙古"},
        {"21", "辽宁"},  {"22", "吉林"}, {"23", "黑龙江"}, {"31", "上海"}, {"32", "江苏"}, {"33", "浙江"},
        {"34", "安徽"},  {"35", "福建"}, {"36", "江西"},   {"37", "山东"}, {"41", "河南"}, {"42", "湖北"},
        {"43", "湖南"},  {"44", "广东"}, {"45", "广西"},   {"46", "海南"}, {"50", "重庆"}, {"51", "四川"},
        {"52", "贵州"},  {"53", "云南"}, {"54", "西藏"},   {"61", "陕西"}, {"62", "甘肃"}, {"63", "青海"},
        {"64", "宁夏"},  {"65", "新疆"}, {"71", "台湾"},   {"81", "香港"}, {"82", "澳门"},
    };
    return names;
}

// A region's name, whichever shape the list was stored in: a record's
// "provinceName", a known id's name, else the text as stored.
std::string regionName(const fnd::Value& region) {
    if (region.isDictionary()) return textOf(region.safeObjectForKey("provinceName"));
    const std::string text = textOf(region);
    const auto& names = regionNamesById();
    auto known = names.find(text);
    return known == names.end() ? text : known->second;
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
    // Codes are 1-based, so code 2 in sexNames gives "女"; 0, a negative code, or one past the end
    // of the list gives "".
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
    // Only kinds 1 to 5 are named; 6 and any other value give "无".
    if (kind < 1 || kind > 5) return "无";
    // Year code 3 gives "2年以上"; any other code is printed as stored followed by "年". Example:
    // experience 3 with year 2 gives "大学生村官|2年".
    std::string years = basicWorkYear.integerValue() == 3 ? "2年以上" : fnd::format("%@年", textOf(basicWorkYear));
    return fnd::format("%@|%@", nameOfCode(workExperienceNames(), basicWorkExp), years);
}

std::string YVUserProfileTexts::ageText(const fnd::Value& birthday, fnd::Date now) {
    std::string text = textOf(birthday);
    if (text.empty()) return {};
    static const fnd::DateFormatter yearFormat("yyyy");
    long long thisYear = fnd::Value(yearFormat.stringFromDate(now)).integerValue();
    // Only the text before the first '-' counts, or the whole text when there is none, so month
    // and day play no part in the result.
    long long birthYear = fnd::Value(text.substr(0, text.find('-'))).integerValue();
    return fnd::format("%d", static_cast<int>(thisYear - birthYear));
}

std::string YVUserProfileTexts::regionsText(const fnd::Value& provinces) {
    std::string text;
    if (!provinces.isArray()) return text;
    std::size_t shown = 0;
    for (const fnd::Value& region : provinces.array()) {
        // Each name is added after a space, so ["11", "12"] gives " 北京 天津", and a third entry
        // returns " 北京 天津 ..." without naming it; a value that is not an array gives "".
        if (shown == kRegionsShown) return fnd::format("%@ %@", text, "...");
        text = fnd::format("%@ %@", text, regionName(region));
        ++shown;
    }
    return text;
}
