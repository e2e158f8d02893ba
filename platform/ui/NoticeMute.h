// A turn of the run loop in which nothing new is said to the person. While a
// mute lives (on the UI thread), the status box, the text and busy overlays,
// toasts, alerts and action sheets show nothing new; what already shows may
// still be taken down, and a display that would have taken the place of a
// status ("加载中...") still takes the status down, so the wait it showed
// ends, only without words.
//
// It is for code that must end waits without speaking: an answer to a
// request whose login session has ended runs its caller's failure path
// under one, as that failure belongs to nobody on screen now.
//
//   {
//       ui::NoticeMute mute;
//       callback(answer);   // hides its "加载中...", says no "请求异常！"
//   }
#pragma once

namespace ui {

class NoticeMute {
public:
    NoticeMute();
    ~NoticeMute();
    NoticeMute(const NoticeMute&) = delete;
    NoticeMute& operator=(const NoticeMute&) = delete;

    // Whether a mute lives now.
    static bool isOn();
};

}  // namespace ui
