// A window on an X server, drawn from a Cairo image of its own size and read
// as a stream of WindowEvents. Through Xlib and its shared-memory extension,
// which the process has mapped already (Cairo links them): opening a window
// loads no library, whereas a toolkit's window brought some fifty (audio,
// Wayland, DRM, codecs), a session bus and an input-method set-up with it.
//
// The picture goes to the server through a shared-memory segment when the
// server offers one and is on this machine, else in the request itself.
// Text comes from the X input method (composed and input-method text
// included), opened at the first key pressed, else from the key map alone.
// One thread at a time uses a window (Xlib is not made thread-safe here):
// the window host opens it on a worker, then only the UI thread uses it.
// The X headers stay in the .cpp: their macros (None, Status, Bool…) clash
// with ours.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/host/InputRouter.h"

namespace host {

struct WindowEvent {
    enum class Kind {
        Close,         // the window manager's close button
        Exposed,       // (part of) the window must be painted again
        PointerDown,   // left button
        PointerMoved,  // the pointer moved, pressed or not
        PointerUp,
        Wheel,  // notches: dy > 0 away from the person, dx > 0 to the right
        Text,   // printable UTF-8 text typed
        Key,    // one of the application's keys
        Snapshot,
    };
    Kind kind = Kind::Exposed;
    int x = 0;  // window pixels
    int y = 0;
    double dx = 0;
    double dy = 0;
    std::string text;
    HostKey key = HostKey::Back;
};

class X11Window {
public:
    // Connects to $DISPLAY and shows a window of that many pixels, centred;
    // nothing (with why in `error`) when there is no server or its visual is
    // not 24-bit true colour.
    static std::unique_ptr<X11Window> open(const std::string& title, int width, int height, std::string& error);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // The server connection's descriptor: readable when events arrive.
    int connectionFd() const;
    // The picture to draw into (ARGB32, the window's size); show it with present().
    cairo_surface_t* surface() const;
    int width() const;
    int height() const;
    // A new size for the window and its picture (the picture's content is lost).
    void resize(int width, int height);
    // Shows the picture; the server has read it when this returns.
    void present();
    // Whether events wait, reading what the connection holds (and sending what is buffered).
    bool hasEvents();
    // The next event that means something to the application; nothing when none waits.
    std::optional<WindowEvent> nextEvent();
    // The server's id of the window, for another client (a test) to read it or send to it.
    unsigned long windowId() const;

private:
    X11Window();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
