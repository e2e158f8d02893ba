// What the profile shows for the codes the server keeps (the same codes the
// field editors send): gender, education, grass-roots work experience, the
// age from a birthday text and the chosen exam regions.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class YVUserProfileTexts {
public:
    // Code 1… names, in code order.
    static const std::vector<std::string>& sexNames();             // 男, 女
    static const std::vector<std::string>& educationNames();       // 大专 … 其他
    static const std::vector<std::string>& workExperienceNames();  // “三支一扶”大学生 … 无
    static const std::vector<std::string>& workYearNames();        // 1年, 2年, 2年以上
    // The name of a code (the integer value of `code`), "" outside the list.
    static std::string nameOfCode(const std::vector<std::string>& names, const fnd::Value& code);

    static std::string sexText(const fnd::Value& sex);
    static std::string educationText(const fnd::Value& education);
    // "kind|years" for the kinds 1 to 5 ("2年以上" for year code 3, else the
    // stored year followed by "年"); "无" for any other kind.
    static std::string workExperienceText(const fnd::Value& basicWorkExp, const fnd::Value& basicWorkYear);
    // The year of `now` less the number before the first "-" of the
    // birthday, as the candidates' forms count an age; "" for no birthday.
    static std::string ageText(const fnd::Value& birthday, fnd::Date now);
    // The chosen regions: " A", " A B", or " A B ..." from the third on; ""
    // for none. The list is read in any shape it is stored in: region
    // dictionaries (their "provinceName", as the profile's reply has them),
    // region ids (as the login's reply has them: "11" is 北京) or names.
    static std::string regionsText(const fnd::Value& provinces);
};
