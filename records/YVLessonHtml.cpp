/*
 * Wraps the fragment in a full page with the given body font size. The content goes in unescaped,
 * so its markup renders as sent.
 */
#include "records/YVLessonHtml.h"

#include "platform/foundation/Format.h"

std::string YVLessonHtml::page(const std::string& content, double fontSize) {
    return fnd::format("<html> \n<head> \n<style type=\"text/css\"> \nbody {font-size: %f;}\n</style> \n</head> \n"
                       "<body style=\"line-height:20px\">%@</body> \n</html>",
                       fontSize, content);
}
