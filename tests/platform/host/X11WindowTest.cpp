// The X window on a virtual X server of the test's own (Xvfb), seen from a
// second client as a person's desktop would: what it shows, and what the
// events the server sends it become. Skipped where Xvfb is not installed.
#include "platform/host/X11Window.h"

// GoogleTest before Xlib, whose macros (None, Bool) would rename its types.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on
#include <poll.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/host/VirtualDisplay.h"

namespace qd::test {
namespace {

using Kind = host::WindowEvent::Kind;

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.ready()) GTEST_SKIP() << "no Xvfb here";
        std::string error;
        window = host::X11Window::open("Test", 40, 30, error);
        ASSERT_TRUE(window) << error;
        // The second client connects to the display that DISPLAY names, and it only sends and
        // reads back; the window's own connection reads the events.
        peer = XOpenDisplay(nullptr);
        ASSERT_NE(peer, nullptr);
    }
    void TearDown() override {
        // peer stays null when SetUp skipped or failed before opening it. It is closed before the
        // window is released.
        if (peer) XCloseDisplay(peer);
        window.reset();
    }

    // The next event the window reads, waiting for the connection at most a few seconds.
    std::optional<host::WindowEvent> nextEvent() {
        // Polls for up to 5 s. It asks hasEvents before reading, and a read can come back empty
        // when the X event becomes no application event, so the loop goes on. The poll on the
        // connection's descriptor sleeps at most 100 ms, so the deadline is checked at least that
        // often; past it the caller gets nullopt.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (window->hasEvents())
                if (auto event = window->nextEvent()) return event;
            pollfd fd{window->connectionFd(), POLLIN, 0};
            ::poll(&fd, 1, 100);
        }
        return std::nullopt;
    }

public:
    // The server sends these to the window as a person's desktop would.
    void sendKey(KeySym sym, unsigned state) {
        // Builds a KeyPress by hand. The keycode comes from the peer's keymap for the keysym, and
        // state carries modifiers such as ShiftMask or ControlMask. XFlush pushes the event out of
        // the peer's buffer at once; without it nextEvent could wait out its 5 s.
        XEvent event{};
        event.xkey.type = KeyPress;
        event.xkey.display = peer;
        event.xkey.window = window->windowId();
        event.xkey.root = DefaultRootWindow(peer);
        event.xkey.same_screen = True;
        event.xkey.keycode = XKeysymToKeycode(peer, sym);
        event.xkey.state = state;
        XSendEvent(peer, window->windowId(), False, KeyPressMask, &event);
        XFlush(peer);
    }

    // In X, buttons 4 and 5 are the wheel's vertical notches and 6 and 7 its horizontal ones.
    // pressed picks both the event type and the mask it is sent with.
    void sendButton(unsigned button, int x, int y, bool pressed = true) {
        XEvent event{};
        event.xbutton.type = pressed ? ButtonPress : ButtonRelease;
        event.xbutton.display = peer;
        event.xbutton.window = window->windowId();
        event.xbutton.root = DefaultRootWindow(peer);
        event.xbutton.same_screen = True;
        event.xbutton.button = button;
        event.xbutton.x = x;
        event.xbutton.y = y;
        XSendEvent(peer, window->windowId(), False, pressed ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush(peer);
    }

    // The close a window manager sends: a WM_PROTOCOLS client message whose first long is the
    // WM_DELETE_WINDOW atom. Format 32 matches data.l, and NoEventMask delivers it to the client
    // that created the window.
    void sendClose() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window->windowId();
        event.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
        XSendEvent(peer, window->windowId(), False, NoEventMask, &event);
        XFlush(peer);
    }

protected:
    VirtualDisplay display;
    std::unique_ptr<host::X11Window> window;
    Display* peer = nullptr;
};

// The left half, x 0 to 19, is drawn red and the right half, x 20 to 39, blue. The window is read
// back through the peer. The 0xFFFFFF mask keeps only the 24 colour bits, and (35, 25) checks a
// pixel near the bottom-right corner of the 30-row window.
TEST_F(X11WindowTest, TheServerShowsThePictureAsDrawn) {
    cairo_t* cr = cairo_create(window->surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 20, 30);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 20, 0, 20, 30);
    cairo_fill(cr);
    cairo_destroy(cr);
    window->present();

    XImage* shown = XGetImage(peer, window->windowId(), 0, 0, 40, 30, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(XGetPixel(shown, 5, 5) & 0xFFFFFF, 0xFF0000u) << "red on the left, not swapped";
    EXPECT_EQ(XGetPixel(shown, 35, 25) & 0xFFFFFF, 0x0000FFu) << "blue on the right, to the last row";
    XDestroyImage(shown);

    // After resize the drawing surface must already have the new size, here 60 × 20.
    window->resize(60, 20);
    EXPECT_EQ(window->width(), 60);
    EXPECT_EQ(cairo_image_surface_get_height(window->surface()), 20) << "the picture follows the window";
}

// One input through the second client and the events it should produce; send runs on the fixture
// so it can use its senders.
struct InputCase {
    const char* name;
    std::function<void(X11WindowTest&)> send;
    // What the window makes of it: the first event after it, which is
    // always the left button pressed at (7, 8) that the test sends last.
    std::vector<host::WindowEvent> expected;
};

host::WindowEvent text(const char* typed) {
    host::WindowEvent event;
    event.kind = Kind::Text;
    event.text = typed;
    return event;
}

host::WindowEvent key(host::HostKey which) {
    host::WindowEvent event;
    event.kind = Kind::Key;
    event.key = which;
    return event;
}

// dx and dy stay 0 unless given, as for presses and releases.
host::WindowEvent at(Kind kind, int x, int y, double dx = 0, double dy = 0) {
    host::WindowEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.dx = dx;
    event.dy = dy;
    return event;
}

host::WindowEvent only(Kind kind) {
    host::WindowEvent event;
    event.kind = kind;
    return event;
}

// Each case starts only after the new window's first event is taken.
class X11WindowInputTest : public X11WindowTest {
protected:
    void SetUp() override {
        X11WindowTest::SetUp();
        // After a skip or fatal failure in the base SetUp, window or peer may be missing, so
        // nothing more is read.
        if (IsSkipped() || HasFatalFailure()) return;
        auto first = nextEvent();
        ASSERT_TRUE(first) << "the new window's exposure";
        ASSERT_EQ(first->kind, Kind::Exposed);
    }

    // A left press at (7, 8) follows each input, so exactly the expected events and then that
    // PointerDown must arrive. For "Control with a letter is no text", which expects nothing, any
    // stray event would take the PointerDown's place and fail the kind check.
    void expectEach(const std::vector<InputCase>& cases) {
        for (const InputCase& input : cases) {
            SCOPED_TRACE(input.name);
            input.send(*this);
            sendButton(Button1, 7, 8);  // the end mark
            std::vector<host::WindowEvent> expected = input.expected;
            expected.push_back(at(Kind::PointerDown, 7, 8));
            for (const host::WindowEvent& want : expected) {
                auto got = nextEvent();
                ASSERT_TRUE(got) << "an event within the wait";
                EXPECT_EQ(got->kind, want.kind);
                EXPECT_EQ(got->text, want.text);
                if (want.kind == Kind::Key) {
                    EXPECT_EQ(got->key, want.key);
                }
                // Position and deltas are compared for each kind but Text, Key and Close, so a
                // Snapshot must carry whatever only() leaves in them.
                if (want.kind != Kind::Text && want.kind != Kind::Key && want.kind != Kind::Close) {
                    EXPECT_EQ(got->x, want.x);
                    EXPECT_EQ(got->y, want.y);
                    EXPECT_EQ(got->dx, want.dx);
                    EXPECT_EQ(got->dy, want.dy);
                }
            }
        }
    }

    // Button 4 gives dy 1, button 5 dy -1 and button 7 dx 1, all at the press's (3, 4). A wheel
    // release and the right button give nothing, so only their end mark comes.
    static std::vector<InputCase> cases() {
        return {
            {"a letter", [](X11WindowTest& t) { t.sendKey(XK_a, 0); }, {text("a")}},
            {"a capital", [](X11WindowTest& t) { t.sendKey(XK_a, ShiftMask); }, {text("A")}},
            {"Control with a letter is no text", [](X11WindowTest& t) { t.sendKey(XK_a, ControlMask); }, {}},
            {"Return is a key, not text",
             [](X11WindowTest& t) { t.sendKey(XK_Return, 0); },
             {key(host::HostKey::Return)}},
            {"Backspace deletes", [](X11WindowTest& t) { t.sendKey(XK_BackSpace, 0); }, {key(host::HostKey::Delete)}},
            {"Escape goes back", [](X11WindowTest& t) { t.sendKey(XK_Escape, 0); }, {key(host::HostKey::Back)}},
            {"F5 takes a snapshot", [](X11WindowTest& t) { t.sendKey(XK_F5, 0); }, {only(Kind::Snapshot)}},
            {"Left moves the insertion point back",
             [](X11WindowTest& t) { t.sendKey(XK_Left, 0); },
             {key(host::HostKey::CursorBackward)}},
            {"the wheel turned away", [](X11WindowTest& t) { t.sendButton(4, 3, 4); }, {at(Kind::Wheel, 3, 4, 0, 1)}},
            {"the wheel turned back", [](X11WindowTest& t) { t.sendButton(5, 3, 4); }, {at(Kind::Wheel, 3, 4, 0, -1)}},
            {"the wheel to the right", [](X11WindowTest& t) { t.sendButton(7, 3, 4); }, {at(Kind::Wheel, 3, 4, 1, 0)}},
            {"a wheel's release is no notch", [](X11WindowTest& t) { t.sendButton(4, 3, 4, false); }, {}},
            {"the right button is no touch", [](X11WindowTest& t) { t.sendButton(Button3, 3, 4); }, {}},
            {"the left button released",
             [](X11WindowTest& t) { t.sendButton(Button1, 9, 10, false); },
             {at(Kind::PointerUp, 9, 10)}},
            {"the close button", [](X11WindowTest& t) { t.sendClose(); }, {only(Kind::Close)}},
        };
    }
};

// The input method opens at the first key, in the middle of the table.
TEST_F(X11WindowInputTest, EventsBecomeTheApplicationsEvents) { expectEach(cases()); }

}  // namespace
}  // namespace qd::test
