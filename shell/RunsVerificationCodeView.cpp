/*
 * Shows a random code of letters and digits as a picture and checks typed answers against it.
 * updateContent draws a new code from a 62-symbol alphabet. makePicture then rolls the background,
 * one offset pair per character and ten coloured lines. drawRect only replays this stored picture,
 * so redraws do not reshuffle it. Until the first touch calls updateContent, the code is empty:
 * only noise is drawn and isLegal answers false.
 */
#include "shell/RunsVerificationCodeView.h"

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextMeasure.h"

QD_REGISTER_CLASS(RunsVerificationCodeView);

namespace {

constexpr int kLineCount = 10;
constexpr double kFontSize = 20;

}  // namespace

// Made without a frame, the view gets a fixed frame 82 wide and 32 high.
RunsVerificationCodeView::RunsVerificationCodeView() : ui::View(ui::Rect{50, 100, 82, 32}) { initMember(); }

RunsVerificationCodeView::RunsVerificationCodeView(const ui::Rect& frame) : ui::View(frame) { initMember(); }

void RunsVerificationCodeView::initMember() {
    alphabet_.clear();
    for (char c = '0'; c <= '9'; ++c) alphabet_.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) alphabet_.emplace_back(1, c);
    for (char c = 'a'; c <= 'z'; ++c) alphabet_.emplace_back(1, c);
    codeLength = 4;
    // Seeded from std::random_device.
    generator_.seed(std::random_device{}());
    makePicture();
}

void RunsVerificationCodeView::makePicture() {
    picture_.background = randomColor();
    picture_.offsets.clear();
    // Offsets are made for the current code_, so makePicture must run after code_ changes, as
    // updateContent does.
    for (std::size_t i = 0; i < code_.size(); ++i) picture_.offsets.emplace_back(random(), random());
    picture_.lines.clear();
    for (int i = 0; i < kLineCount; ++i)
        picture_.lines.push_back({randomColor(), random(), random(), random(), random()});
}

unsigned RunsVerificationCodeView::random() { return static_cast<unsigned>(generator_()); }

ui::Color RunsVerificationCodeView::randomColor() {
    // Each channel is random() % 255, so 0 to 254, divided by 255; no channel ever reaches full
    // intensity.
    return ui::Color::rgba((random() % 255) / 255.0, (random() % 255) / 255.0, (random() % 255) / 255.0);
}

void RunsVerificationCodeView::updateContent() {
    std::string code;
    // Example: random() giving 100 with 62 symbols picks index 38, which is 'c' after the ten
    // digits and 26 capitals.
    for (long i = 0; i < codeLength; ++i) code += alphabet_[random() % alphabet_.size()];
    code_ = code;
    makePicture();
    setNeedsDisplay();
}

bool RunsVerificationCodeView::isLegal(const std::string& answer) const {
    // The comparison ignores case, so "ab3k" matches "AB3K"; an empty code or answer never
    // matches.
    if (answer.empty() || code_.empty()) return false;
    return fnd::text::lowercased(answer) == fnd::text::lowercased(code_);
}

void RunsVerificationCodeView::touchesBegan(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) { updateContent(); }

void RunsVerificationCodeView::drawRect(const ui::Rect& rect) {
    auto* context = ui::currentGraphicsContext();
    if (!context) return;
    context->setFillColor(picture_.background);
    context->fillRect(rect);
    auto font = ui::Font::systemFontOfSize(kFontSize);
    // The size of a wide capital sets the room each character needs; the rest of its slot is left
    // for the random shift.
    ui::Size letter = ui::TextMeasure::singleLineSize("W", font);
    if (!code_.empty()) {
        double slot = rect.width() / static_cast<double>(code_.size());
        // Without room for an offset a character sits at the slot's start (and the top).
        auto dx = static_cast<unsigned>(std::max(0.0, slot - letter.width));
        auto dy = static_cast<unsigned>(std::max(0.0, rect.height() - letter.height));
        for (std::size_t i = 0; i < code_.size() && i < picture_.offsets.size(); ++i) {
            auto [rx, ry] = picture_.offsets[i];
            // Example: width 82 with four characters gives slots of 20.5. If 'W' is 15 wide, dx is
            // 5, so character 1 sits at x 20.5 + rx % 5.
            double x = (dx > 0 ? rx % dx : 0) + static_cast<double>(i) * slot;
            double y = dy > 0 ? ry % dy : 0;
            context->drawText(std::string(1, code_[i]), {x, y}, font, ui::Color::blackColor());
        }
    }
    context->setLineWidth(1);
    // Kept at least 1 so that the modulo below never divides by zero in a zero-sized view.
    auto width = std::max(1u, static_cast<unsigned>(rect.width()));
    auto height = std::max(1u, static_cast<unsigned>(rect.height()));
    for (const auto& line : picture_.lines) {
        context->setStrokeColor(line.color);
        context->beginPath();
        // Random ends are folded into the view by modulo, so a line may cross it anywhere.
        context->moveTo({static_cast<double>(line.x1 % width), static_cast<double>(line.y1 % height)});
        context->lineTo({static_cast<double>(line.x2 % width), static_cast<double>(line.y2 % height)});
        context->strokePath();
    }
}
