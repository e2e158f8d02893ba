// A window on the desktop (an X server, X11Window) that shows the
// application's screen at the main screen's size (times a zoom) and feeds a
// person's input to it through an InputRouter:
//
//   mouse press / drag / release   a touch
//   mouse wheel                    scrolling the scroll view under the pointer
//   typing                         text into the focused text field or view
//   Return, Backspace              return key, delete the character before the insertion point
//   Left / Right                   insertion point one character back / forward
//   F1 / F2                        application to the background / foreground
//   Escape                         back one screen
//   F5                             snapshot PNG (the --snapshot path, else quorexdurel-snapshot.png)
//   F12                            view tree to standard output
//   closing the window             the application terminates
//
// The host lives on the main run loop: the window system's connection is one
// of the loop's descriptor sources, so the loop sleeps until a person does
// something (or the window must be painted again) and the host then reads
// the window's events. Before the loop sleeps the host looks whether
// View::displayGeneration() changed since the last frame; the first change
// schedules one redraw on the main queue, so a burst of changes makes one
// frame. While something spins it draws a few times a second; otherwise
// nothing runs while nothing happens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace host {

class WindowHost {
public:
    // Whether the environment names an X display (DISPLAY; a Wayland desktop
    // offers one through its X server).
    static bool hasDisplay();
    // Starts opening the window on a worker and returns at once; the host
    // takes the window at its first frame or event. When none could be
    // opened (no X server answers) that is logged, the failure handler runs
    // on the UI thread, and the host draws nothing.
    static std::unique_ptr<WindowHost> open(double zoom = 1);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void setOnFailure(std::function<void()> handler);
    // Whether the window opened, waiting for the worker if it has not finished.
    bool isOpen();
    // Starts serving events and drawing on the main run loop; stop() ends it.
    void start();
    void stop();
    // Where F5 writes its snapshot.
    void setSnapshotPath(std::filesystem::path path);
    // Draws now (also what the scheduled redraw does when the screen changed).
    void redraw();
    // Test hook: the frames drawn since the window opened.
    std::uint64_t framesDrawn() const;

private:
    WindowHost();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
