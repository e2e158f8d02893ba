// A turn of the run loop in which nothing new is said to the person. While a
// mute lives (on the UI thread), the status box, the text and busy overlays,
// toasts, alerts and action sheets show nothing new; what already shows may
// still be taken down, and a display that would have taken the place of a
// status ("加载中...") still takes the status down, so the wait it showed
// ends, only without words.
//
// It is for code that must end waits without speaking: an answer to a
// request whose login session has ended runs its caller's failure path
// under one, as that failure belongs to nobody on screen now. Such a
// mute names when the request went (`StatusHUD::statusesShown()` then):
// a status shown since is another wait's, a newer reading's, and stays up.
//
//   {
//       ui::NoticeMute mute(statusesWhenSent);
//       callback(answer);   // hides its "加载中...", says no "请求异常！"
//   }
#pragma once

#include <cstdint>
#include <limits>

namespace ui {

class NoticeMute {
public:
    static constexpr std::uint64_t kAnyStatus = std::numeric_limits<std::uint64_t>::max();

    // `statusesBefore`: a status whose number (StatusHUD) is above it was
    // shown after the muted work began, and is not for it to take down.
    explicit NoticeMute(std::uint64_t statusesBefore = kAnyStatus);
    ~NoticeMute();
    NoticeMute(const NoticeMute&) = delete;
    NoticeMute& operator=(const NoticeMute&) = delete;

    // Whether a mute lives now.
    static bool isOn();
    // Whether the status of that number may be taken down by the innermost mute's work.
    static bool mayEndStatus(std::uint64_t number);
};

}  // namespace ui
