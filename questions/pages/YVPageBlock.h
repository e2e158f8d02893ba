// One part of a question page (header, options, note, analysis,
// information): a view as wide as the screen whose content stands in a
// vertical stack, measured by that stack. A page stacks its blocks the same
// way, so a block that grows (an analysis picture arriving) moves the
// blocks below it and the page's height follows.
#pragma once

#include <memory>

#include "platform/ui/VStackLayout.h"
#include "platform/ui/View.h"
#include "questions/pages/YVQuestionLook.h"

struct YVPageBlock {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::VStackLayout> stack;

    // A new block with its stack inside the insets.
    static YVPageBlock make(ui::EdgeInsets insets = {}) {
        YVPageBlock block{std::make_shared<ui::View>(ui::Rect{0, 0, YVQuestionLook::screenWidth(), 0}),
                          std::make_shared<ui::VStackLayout>(insets)};
        ui::Layout::install(block.view, block.stack);
        return block;
    }

    // Gives the page a stack of its blocks; the page's height follows them.
    static std::shared_ptr<ui::VStackLayout> stackPage(const std::shared_ptr<ui::View>& page) {
        auto stack = std::make_shared<ui::VStackLayout>();
        stack->resizesContainer = true;
        ui::Layout::install(page, stack);
        return stack;
    }

    // The height the block's content needs.
    double height() const { return stack->contentHeight(*view); }
};
