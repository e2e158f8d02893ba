// What a shortcut button tells its bar. A touch goes down, then either ends
// inside the button (a tap: the bar posts the button's notification) or is
// cancelled or lifted outside (the bar puts back the look the button had
// before and posts nothing).
#pragma once

class QXShortCutButtonSingleView;

class ShortCutButtonProtocol {
public:
    virtual ~ShortCutButtonProtocol() = default;
    virtual void didTouchDown(QXShortCutButtonSingleView& button) { (void)button; }
    virtual void didTouchUpInside(QXShortCutButtonSingleView& button) { (void)button; }
    virtual void didCancel(QXShortCutButtonSingleView& button) { (void)button; }
    virtual void handleTouchEvent(long buttonIndex) { (void)buttonIndex; }
};
