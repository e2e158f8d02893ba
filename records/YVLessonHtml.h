// The page an exam-point lesson's HTML fragment is shown in: a small
// document that sets the body's type size (printed with six decimals, as
// "17.000000") and a 20-point line height, the fragment inserted as the
// server sent it. The lesson pager and the single lesson page load it with
// no base address.
#pragma once

#include <string>

class YVLessonHtml {
public:
    // The size of a lesson the screen fetched itself.
    static constexpr double kFetchedFontSize = 17.0;
    // The size of a lesson the single page was handed.
    static constexpr double kHandedFontSize = 14.0;

    static std::string page(const std::string& content, double fontSize);
};
