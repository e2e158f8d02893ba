/*
 * Supplies the shared font, colours, paragraph attributes and screen width that the question pages
 * read. Each value is built on every call rather than stored, so screenWidth reads the main
 * screen's bounds at the moment it is asked.
 */
#include "questions/pages/YVQuestionLook.h"

#include "platform/ui/Screen.h"
#include "shell/HexColor.h"

ui::Font YVQuestionLook::font(double size) { return ui::Font::fontWithName(kFontName, size); }

ui::Color YVQuestionLook::chosenColor() { return BgColor::hexStringToColor("#23ACC4"); }

ui::Color YVQuestionLook::rightColor() { return BgColor::hexStringToColor("#1DC784"); }

ui::Color YVQuestionLook::wrongColor() { return BgColor::hexStringToColor("#F5617A"); }

ui::Color YVQuestionLook::analysisColor() { return ui::Color::darkGrayColor(); }

ui::TextAttributes YVQuestionLook::paragraph(double size, const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = font(size);
    attributes.foregroundColor = color;
    // A fixed 25-point line height, whatever the font size passed in.
    attributes.lineHeight = kLineHeight;
    return attributes;
}

double YVQuestionLook::screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }
