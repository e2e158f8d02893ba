/*
 * Implements printf-style formatting in which every argument is an fnd::Value. The format is
 * scanned one directive at a time, and flags, width, precision and length modifiers are parsed by
 * hand. Numeric conversions are rebuilt as a single printf directive with an "ll" length and run
 * through snprintf by printfOne. "%@" and "%s" are padded by padded instead.
 */
#include "platform/foundation/Format.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace fnd {

namespace {

std::string printfOne(const std::string& directive, auto value) {
    // The first call with a null buffer only measures; the buffer gets one extra byte for the
    // terminator, which is then trimmed off.
    int size = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (size < 0) return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), directive.c_str(), value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// Width and left-alignment for "%@" and "%s", which printf cannot pad for us.
std::string padded(const std::string& text, const std::string& flags, int width) {
    // With a width of 0, or text already as wide as the width, the text is returned unchanged;
    // "ab" with "-" and width 5 gives "ab   ".
    if (width <= 0 || static_cast<int>(text.size()) >= width) return text;
    std::string padding(static_cast<std::size_t>(width) - text.size(), ' ');
    return flags.find('-') != std::string::npos ? text + padding : padding + text;
}

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool isLength(char c) { return c == 'h' || c == 'l' || c == 'q' || c == 'L' || c == 'z' || c == 'j' || c == 't'; }

}  // namespace

std::string formatValues(std::string_view format, std::initializer_list<Value> arguments) {
    std::vector<const Value*> args;
    for (const auto& argument : arguments) args.push_back(&argument);
    std::size_t next = 0;
    // Conversions beyond the supplied arguments receive nilValue(), not an error.
    auto take = [&]() -> const Value& { return next < args.size() ? *args[next++] : nilValue(); };

    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        std::size_t j = i + 1;
        std::string flags;
        while (j < format.size() && isFlag(format[j])) flags += format[j++];
        int width = 0;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            width = width * 10 + (format[j++] - '0');
        std::string precision;
        if (j < format.size() && format[j] == '.') {
            precision = ".";
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) precision += format[j++];
        }
        while (j < format.size() && isLength(format[j])) ++j;
        // A directive cut off at the end of the format is copied literally, and formatting stops.
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        char conversion = format[j];
        // For example, "%-08.3f" gives flags "-0", width 8 and precision ".3", which rebuild to
        // "%-08.3" followed by the conversion.
        std::string directive = "%" + flags + (width ? std::to_string(width) : "") + precision;
        switch (conversion) {
        // "%%" takes no argument.
        case '%': out += '%'; break;
        case '@': out += padded(take().description(), flags, width); break;
        case 's': {
            const Value& v = take();
            out += padded(v.isText() ? v.text() : v.description(), flags, width);
            break;
        }
        case 'd':
        case 'i': out += printfOne(directive + "lld", take().integerValue()); break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            // A negative integerValue is converted modulo 2^64, so -1 with %x prints
            // ffffffffffffffff.
            out += printfOne(directive + "ll" + conversion, static_cast<unsigned long long>(take().integerValue()));
            break;
        case 'c': out += printfOne(directive + "c", static_cast<int>(take().integerValue())); break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': out += printfOne(directive + conversion, take().doubleValue()); break;
        default:
            // Not a conversion: copied as written.
            out.append(format.substr(i, j - i + 1));
        }
        // Scanning resumes after the conversion character.
        i = j;
    }
    return out;
}

}  // namespace fnd
