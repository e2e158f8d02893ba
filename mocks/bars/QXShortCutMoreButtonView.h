// A row of shortcut buttons whose images and captions the owning screen
// gives (the exam hall's 收藏 分享 纠错 笔记, the analysis screens' rows). A
// button has no lasting state of its own: a favourite or a note is shown
// only through the status notification the owner names (`checkMediator`).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mocks/bars/QXShortCutBar.h"

class QXShortCutMoreButtonView : public QXShortCutBar {
public:
    explicit QXShortCutMoreButtonView(const ui::Rect& frame) : QXShortCutBar(frame) {}

    // The number of buttons; set before the images.
    void setCount(long count) { count_ = count; }
    long count() const { return count_; }
    // Stores the looks (missing selected ones take the normal ones) and builds
    // `count` buttons; a count below 1 builds none.
    void setDefauleImgArray(const std::vector<std::string>& normalImages,
                            const std::optional<std::vector<std::string>>& selectedImages,
                            const std::vector<std::string>& names,
                            const std::optional<std::vector<std::string>>& selectedNames);
    // Listens to the status name (once while it listens).
    void checkMediator(const std::string& name) { listenForStatus({name}); }
    // Stops listening; the next checkMediator starts afresh.
    void stopMediatoeListen() { stopListening(); }
    bool isListening() const { return mediator_ != nullptr; }

private:
    long count_ = 0;
};
