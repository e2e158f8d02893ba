// What the timed page needs of the screen that shows it: moving on to the
// following question after a single-choice pick.
#pragma once

class YVKaoShiViewDelegate {
public:
    virtual ~YVKaoShiViewDelegate() = default;
    virtual void next() = 0;
};
