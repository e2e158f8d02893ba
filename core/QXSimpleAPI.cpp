/*
 * Stateless helpers that each stand alone. JSON goes through fnd::json, dates through a
 * DateFormatter made on each call, text sizes through ui::TextMeasure, and the two rule checks
 * through regexes compiled once. Only two of them read shared state: the picture cache and the
 * user signed in at the moment of the call.
 */
#include "core/QXSimpleAPI.h"

#include <filesystem>

#include "core/CurrentUserInfo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/netimage/PictureCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"

std::optional<std::string> QXSimpleAPI::objectConvertJson(const fnd::Value& object) {
    if (object.isNil()) return std::nullopt;
    return fnd::json::write(object).value_or("{}");
}

fnd::Value QXSimpleAPI::jsonConvertObject(std::optional<std::string_view> text) {
    if (!text) return {};
    // Without a zero byte, find returns npos and substr keeps the whole text. With one, as in
    // {"a":1} followed by a zero and more bytes, only {"a":1} is parsed.
    return fnd::json::parse(text->substr(0, text->find('\0')));
}

std::string QXSimpleAPI::timeWithFormat(std::string_view format, std::uint64_t timeValue1970) {
    return fnd::DateFormatter(format).stringFromDate(fnd::Date{static_cast<double>(timeValue1970)});
}

std::uint64_t QXSimpleAPI::dateTimeWithFormat(std::string_view format, std::string_view text) {
    auto date = fnd::DateFormatter(format).dateFromString(text);
    // A date before 1970 cannot fit the unsigned result, so it gives 0, the same as a failed
    // parse.
    if (!date || date->since1970 < 0) return 0;
    return static_cast<std::uint64_t>(date->since1970);
}

std::optional<ui::AttributedString> QXSimpleAPI::makeAttributedString(std::optional<std::string_view> text,
                                                                      std::optional<std::string_view> region,
                                                                      const ui::Color& regionStringColor) {
    if (!region) return std::nullopt;
    std::string whole(text.value_or(""));
    ui::AttributedString attributed(whole);
    // Offsets are in UTF-16 units, like the range's length. For example, in "价格100元" the region
    // "100" is found at 2 with length 3. An empty region is never coloured.
    std::size_t at = fnd::text::utf16Find(whole, *region);
    // A region that is not in the text leaves it uncoloured rather than
    // colouring a range that does not exist.
    if (at != std::string::npos && !region->empty()) {
        ui::TextAttributes colour;
        colour.foregroundColor = regionStringColor;
        attributed.addAttributes(colour, ui::Range{at, fnd::text::utf16Length(*region)});
    }
    return attributed;
}

ui::Size QXSimpleAPI::getContentSize(const ui::Label& label, ui::Size size) {
    return getContentSizeWithText(label.text(), label.font(), size);
}

ui::Size QXSimpleAPI::getContentSizeWithText(std::string_view text, const ui::Font& font, ui::Size size) {
    ui::TextLayoutOptions options;
    options.lineBreakMode = ui::LineBreakMode::TruncatingTail;
    ui::Size measured = ui::TextMeasure::boundingSize(text, font, size, options);
    // For example, a text measured at 320 by 40 inside a 300 by 1000 maximum gives 300 by 42.
    return {std::min(measured.width, size.width), measured.height + 2.0};
}

bool QXSimpleAPI::checkMobileNumber(std::optional<std::string_view> text) {
    // The static regex is built once, on the first call. Nothing and empty text fail before the
    // regex is used.
    static const fnd::Regex mobile("^1[3-9]\\d{9}$");
    return text && !text->empty() && mobile.matchesWhole(*text);
}

bool QXSimpleAPI::chackEmailAddress(std::optional<std::string_view> text) {
    static const fnd::Regex email("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    return text && !text->empty() && email.matchesWhole(*text);
}

bool QXSimpleAPI::deleteFileWithPath(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::path file(path);
    // A failed existence check counts as no file. remove returns false when nothing was removed,
    // and any error also gives false.
    if (!std::filesystem::exists(file, error)) return false;
    return std::filesystem::remove(file, error) && !error;
}

ui::ImagePtr QXSimpleAPI::fetchCacheImageWithUrl(std::string_view url, std::string_view placeholderImage) {
    // Never decoded here, on the UI thread: only a picture the picture cache
    // already holds decoded (at the size it was last shown) is taken.
    if (!url.empty())
        if (auto kept = netimage::PictureCache::shared()->keptPicture(std::string(url))) return kept;
    // An empty URL, or a picture that is not kept decoded, falls through to the named placeholder.
    return ui::Image::imageNamed(placeholderImage);
}

std::string QXSimpleAPI::globalKeyWithId(long id, std::string_view tag) {
    auto user = CurrentUserInfo::current();
    // When nobody is signed in, the user id is 0, so all such keys then share the prefix "0+".
    long long userId = user ? user->userId() : 0;
    return fnd::format("%lu+%ld+%@", userId, id, std::string(tag));
}
