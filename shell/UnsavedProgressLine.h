// The line that stays along the top of a screen's content, under the
// navigation bar, while the candidate's answers are not being saved: it
// says so and why, in the words of the passing status that told it first
// ("答案未能保存，请检查存储空间", or the folder that may not be written), and
// it is gone once they are saved again. The screen says what it shows
// (`show`) wherever that may have changed; the line holds the words only.
//
// Hidden, it takes no room and the screen lays out as ever. Shown, it is as
// tall as its words need at the host's width (a long folder wraps rather
// than being cut), lies in front of the host's other views at its top, and
// takes no touches; the screen moves its pages below `room()`, so that the
// line covers neither the question nor a button.
//
//   line_ = UnsavedProgressLine::addTo(view());
//   if (line_->show(words)) layOutPages();   // words: nothing once saved
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class UnsavedProgressLine : public ui::View {
public:
    // The identifier scripts find the line by (its words are the status's too).
    static constexpr const char* kIdentifier = "unsavedProgressLine";

    // A hidden line at the top of `host`, in front of what it holds.
    [[nodiscard]] static std::shared_ptr<UnsavedProgressLine> addTo(const ui::ViewPtr& host);

    UnsavedProgressLine();

    // Shows the words, or hides the line for nothing. True when the room
    // the line takes at the top of its host changed.
    bool show(const std::optional<std::string>& words);
    bool isShown() const { return !isHidden(); }
    // The words shown; empty while hidden.
    std::string words() const;
    // The height the line takes at the top of its host: 0 while hidden.
    double room() const { return isHidden() ? 0 : frame().size.height; }

private:
    // The label goes in once the line lives in its shared pointer.
    void build();

    std::shared_ptr<ui::Label> label_;
};
