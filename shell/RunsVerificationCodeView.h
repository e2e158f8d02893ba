// A picture code made up on the device: `codeLength` (4 by default) random
// letters and digits drawn on a random background colour at random offsets
// under ten random lines. `display` and any touch on it make a new code;
// `isLegal` compares a typed answer with the current code, ignoring case.
// There is no code before the first `updateContent` (every answer is wrong).
// The server never sees it: it only keeps a person's requests deliberate.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class RunsVerificationCodeView : public ui::View {
public:
    // `init`: the frame (50, 100, 82, 32).
    RunsVerificationCodeView();
    // `initWithFrame:`.
    explicit RunsVerificationCodeView(const ui::Rect& frame);

    // A new code of `codeLength` characters, and a redraw.
    void updateContent();
    void display() { updateContent(); }
    bool isLegal(const std::string& answer) const;

    void setCodeLength(long length) { codeLength = length; }
    long codeLength = 4;
    // The code shown now; empty before the first updateContent.
    const std::string& code() const { return code_; }
    // The 62 symbols: "0"–"9", "A"–"Z", "a"–"z".
    const std::vector<std::string>& alphabet() const { return alphabet_; }

    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void drawRect(const ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    // The random choices of one picture, made with its code, so that every
    // redraw shows the same picture until the code changes.
    struct Line {
        ui::Color color;
        unsigned x1, y1, x2, y2;
    };
    struct Picture {
        ui::Color background = ui::Color::whiteColor();
        std::vector<std::pair<unsigned, unsigned>> offsets;  // per character
        std::vector<Line> lines;
    };

    void initMember();
    unsigned random();
    ui::Color randomColor();
    void makePicture();

    std::vector<std::string> alphabet_;
    std::string code_;
    Picture picture_;
    std::mt19937 generator_;
};
