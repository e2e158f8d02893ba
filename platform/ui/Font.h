// Fonts by name and point size. The system font is the CJK-capable
// "Noto Sans CJK SC"; a name the font install does not know (the screens name
// faces such as "FZLanTingHei-L-GBK") falls back to the system font at the
// same size, so measured text is the same on every machine with that install.
#pragma once

#include <string>
#include <string_view>

namespace ui {

enum class FontWeight { Regular, Bold };

struct Font {
    // The name as asked for ("FZLanTingHei-L-GBK", or the system family).
    std::string fontName;
    double pointSize = 17;
    FontWeight weight = FontWeight::Regular;
    bool italic = false;

    static constexpr std::string_view kSystemFamily = "Noto Sans CJK SC";

    static Font systemFontOfSize(double size);
    static Font boldSystemFontOfSize(double size);
    static Font fontWithName(std::string_view name, double size);
    // The size labels use when nothing is set.
    static Font defaultFont() { return systemFontOfSize(17); }

    Font fontWithSize(double size) const;
    // The installed family that draws this font: the asked name when the
    // install has it, else the system family.
    std::string familyName() const;
    bool isSystemFont() const;

    // Metrics from the installed face, in points.
    double ascender() const;
    double descender() const;  // negative, below the baseline
    double lineHeight() const;

    // A Pango font description string ("Noto Sans CJK SC Bold 14px"-like);
    // used by the text measurer and the renderer.
    std::string pangoDescription() const;

    bool operator==(const Font&) const = default;
};

}  // namespace ui
