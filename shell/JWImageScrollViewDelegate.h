// What a picture banner (JWImageScrollView) tells its delegate: a tap on the
// picture in the middle and every refill after a move. Both are optional;
// the defaults do nothing.
#pragma once

#include <cstddef>

class JWImageScrollView;

class JWImageScrollViewDelegate {
public:
    virtual ~JWImageScrollViewDelegate() = default;

    virtual void scrollView_didTappedImageAtIndex(JWImageScrollView& scrollView, std::size_t index) {
        (void)scrollView;
        (void)index;
    }
    virtual void scrollView_didDidScrollToPage(JWImageScrollView& scrollView, std::size_t page) {
        (void)scrollView;
        (void)page;
    }
};
