// Small helpers of the server-access layer and the screens: JSON text both
// ways, dates from seconds since 1970, an attributed text with one coloured
// region, text measuring for cell heights, the phone and e-mail rules, a file
// delete, a cached picture, and the per-user key of the mock-exam clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {
class Label;
}

class QXSimpleAPI {
public:
    // Compact JSON text; nothing for nothing; "{}" when the value has no JSON form.
    static std::optional<std::string> objectConvertJson(const fnd::Value& object);
    // The value of a JSON text read up to its first zero byte; nothing when it is not JSON.
    static fnd::Value jsonConvertObject(std::optional<std::string_view> text);

    // The moment that many seconds after 1970 in the device's zone, in the format.
    static std::string timeWithFormat(std::string_view format, std::uint64_t timeValue1970);
    // Seconds since 1970 of a date text in the format; 0 when it does not parse.
    static std::uint64_t dateTimeWithFormat(std::string_view format, std::string_view text);

    // The text with the first occurrence of the region in the colour. Nothing
    // without a region; the text uncoloured when the region is not in it.
    static std::optional<ui::AttributedString> makeAttributedString(std::optional<std::string_view> text,
                                                                    std::optional<std::string_view> region,
                                                                    const ui::Color& regionStringColor);

    static ui::Size getContentSize(const ui::Label& label, ui::Size size);
    // The text's bounding size within the maximum: the width never above the
    // maximum width, the height 2.0 more than measured.
    static ui::Size getContentSizeWithText(std::string_view text, const ui::Font& font, ui::Size size);

    // Eleven digits, the first 1, the second 3 to 9 (the whole text: the
    // numbers beginning 16, 17 and 19 are mobile numbers too).
    static bool checkMobileNumber(std::optional<std::string_view> text);
    static bool chackEmailAddress(std::optional<std::string_view> text);

    // False for an empty path or when no file is there; else whether it was removed.
    static bool deleteFileWithPath(std::string_view path);

    // The picture kept decoded for the address in memory (at the size it was
    // last shown at; nothing is decoded here), else the named application picture.
    static ui::ImagePtr fetchCacheImageWithUrl(std::string_view url, std::string_view placeholderImage);

    // "<user id>+<id>+<tag>", the user id 0 when nobody is signed in.
    static std::string globalKeyWithId(long id, std::string_view tag);
};
