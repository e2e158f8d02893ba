/*
 * Opens an X11 window of fixed size that shows a Cairo image surface, and turns the server's
 * events into WindowEvents. open() connects and requires a true-colour visual with 0xFF0000,
 * 0xFF00 and 0xFF masks. It then creates and names the window and makes its picture: an XImage in
 * a shared memory segment when the server offers MIT-SHM in this machine's byte order, else in a
 * calloc'd buffer, with a Cairo RGB24 surface over the same pixels. present() sends that image to
 * the window. nextEvent() reads Xlib's queue through translate() into a deque, opens an input
 * method at the first key press, and hands events out oldest first.
 */
#include "platform/host/X11Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdlib>
#include <deque>
#include <vector>

namespace host {

namespace {

// Whether the server accepts the shared segment, asked in one round trip
// with the errors caught rather than left to Xlib's default handler, which
// ends the process (a server on another machine refuses the segment so).
bool attachSegment(Display* display, XShmSegmentInfo& segment) {
    static bool refused;  // the handler's only way out; one window opens at a time
    refused = false;
    // A captureless lambda is needed to convert to the plain function pointer XSetErrorHandler
    // takes, which is why the flag is a static and not a capture.
    auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        refused = true;
        return 0;
    });
    XShmAttach(display, &segment);
    // XSync makes the server answer the attach now, so a refusal reaches this handler before the
    // previous one is put back.
    XSync(display, False);
    XSetErrorHandler(previous);
    return !refused;
}

// Writes one code point as one to four UTF-8 bytes. For example, U+00E9 (233) is below 0x800,
// giving 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Text a key gives without an input method: Latin-1 keysyms are their own
// code points, Unicode keysyms carry theirs; the keypad's digits and signs
// come as the byte the key map gives.
std::string textWithoutInputMethod(KeySym sym, const char* bytes, int length) {
    std::string text;
    // XK_eacute (0xE9) gives U+00E9. A keysym such as 0x010020AC has its top byte 0x01 and carries
    // U+20AC in its low 24 bits.
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) appendUtf8(text, sym);
    else if ((sym & 0xFF000000) == 0x01000000) appendUtf8(text, sym & 0x00FFFFFF);
    else if (length == 1) appendUtf8(text, static_cast<unsigned char>(bytes[0]));
    return text;
}

// Maps the keys the host acts on to Key events and F5 to a Snapshot event; every other keysym maps
// to nothing. A mapped key may still produce text as well.
std::optional<WindowEvent> applicationKey(KeySym sym) {
    auto key = [](HostKey which) {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Key;
        event.key = which;
        return event;
    };
    switch (sym) {
    case XK_F1: return key(HostKey::Background);
    case XK_F2: return key(HostKey::Foreground);
    case XK_Escape: return key(HostKey::Back);
    case XK_Return:
    case XK_KP_Enter: return key(HostKey::Return);
    case XK_BackSpace: return key(HostKey::Delete);
    case XK_F12: return key(HostKey::Dump);
    case XK_Left: return key(HostKey::CursorBackward);
    case XK_Right: return key(HostKey::CursorForward);
    case XK_F5: {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Snapshot;
        return event;
    }
    default: return std::nullopt;
    }
}

}  // namespace

struct X11Window::Impl {
    Display* display = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    Window window = 0;
    GC gc = nullptr;
    Atom protocols = 0;
    Atom deleteWindow = 0;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    // Whether the image lives in the shared segment; this decides how present() sends it and how
    // releasePicture() frees it.
    bool shared = false;
    // Set once in open(): the server has MIT-SHM and its byte order matches ours.
    bool sharedMemoryOffered = false;
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    // Set at the first key press, so an input method that fails to open is not tried again.
    bool inputMethodTried = false;
    XIM inputMethod = nullptr;
    XIC inputContext = nullptr;
    // Events translated but not yet handed out. One X event yields none, one or two of them (a key
    // and its text).
    std::deque<WindowEvent> pending;

    // The input context goes before its method, and the picture, whose segment is detached through
    // the display, goes before the display is closed.
    ~Impl() {
        if (inputContext) XDestroyIC(inputContext);
        if (inputMethod) XCloseIM(inputMethod);
        releasePicture();
        if (gc) XFreeGC(display, gc);
        if (window) XDestroyWindow(display, window);
        if (display) XCloseDisplay(display);
    }

    bool makeSharedImage(int w, int h) {
        image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment, w, h);
        if (!image) return false;
        // The segment is sized from the row stride Xlib chose times the rows. IPC_PRIVATE makes a
        // new segment, and 0600 keeps it to this user.
        segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * h, IPC_CREAT | 0600);
        // -1 is shmat's failure value; it also stands for a failed shmget, so one test below
        // covers both.
        void* address = segment.shmid >= 0 ? shmat(segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
        bool attached = false;
        if (address != reinterpret_cast<void*>(-1)) {
            segment.shmaddr = image->data = static_cast<char*>(address);
            segment.readOnly = False;
            attached = attachSegment(display, segment);
        }
        // Freed by the kernel once both sides have let go of it, even after a crash.
        if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            if (address != reinterpret_cast<void*>(-1)) shmdt(address);
            // data is cleared first so XDestroyImage does not free memory that shmat mapped.
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        shared = true;
        return true;
    }

    bool makePlainImage(int w, int h) {
        char* data = static_cast<char*>(std::calloc(static_cast<size_t>(w) * h, 4));
        if (!data) return false;
        // Rows are padded to 32 bits, and a stride of 0 lets Xlib compute it. The buffer is
        // zeroed, so a frame never drawn is black.
        image = XCreateImage(display, visual, depth, ZPixmap, 0, data, w, h, 32, 0);
        if (!image) {
            std::free(data);
            return false;
        }
        // Our pixels are in this machine's order; Xlib reorders them for the server.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        shared = false;
        return true;
    }

    bool makePicture(int w, int h) {
        releasePicture();
        // Shared image first when offered; any failure falls back to a plain one.
        bool made = (sharedMemoryOffered && makeSharedImage(w, h)) || makePlainImage(w, h);
        // Cairo's RGB24 needs 32 bits per pixel. On this failure the image stays set until the
        // next makePicture() or the destructor releases it.
        if (!made || image->bits_per_pixel != 32) return false;
        // Cairo draws straight into the image's pixels with the image's stride, so present()
        // copies nothing.
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->data), CAIRO_FORMAT_RGB24,
                                                      w, h, image->bytes_per_line);
        // These record the picture's size; resize() compares against them to skip unchanged sizes.
        width = w;
        height = h;
        return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    }

    void releasePicture() {
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
        if (!image) return;
        // The server is told to detach and is synced before this side unmaps, so the server never
        // reads an unmapped segment.
        if (shared) {
            XShmDetach(display, &segment);
            XSync(display, False);
            shmdt(segment.shmaddr);
            image->data = nullptr;
        }
        XDestroyImage(image);
        image = nullptr;
        shared = false;
    }

    // Equal minimum and maximum sizes ask the window manager to keep the window from being resized
    // by hand.
    void setFixedSize(int w, int h) {
        XSizeHints* hints = XAllocSizeHints();
        if (!hints) return;
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = w;
        hints->min_height = hints->max_height = h;
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }

    // Sets the title both as WM_NAME and as UTF-8 _NET_WM_NAME, and sets the class hint with a
    // fixed resource name and the title as class. It also registers WM_DELETE_WINDOW, so the
    // window manager's close arrives as a ClientMessage.
    void name(const std::string& title, Atom netWmName, Atom utf8) {
        XStoreName(display, window, title.c_str());
        XChangeProperty(display, window, netWmName, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        std::string resourceName = "quorexdurel";
        std::string resourceClass = title;
        // XClassHint takes non-const char pointers; the local strings give it writable buffers.
        XClassHint classHint{resourceName.data(), resourceClass.data()};
        XSetClassHint(display, window, &classHint);
        XSetWMProtocols(display, window, &deleteWindow, 1);
    }

    void translate(XEvent& event) {
        WindowEvent out;
        switch (event.type) {
        case Expose:
            // Only the last exposure of a run (count 0) queues an event, and that event keeps the
            // kind a default WindowEvent has.
            if (event.xexpose.count == 0) pending.push_back(out);
            break;
        case ButtonPress: button(event.xbutton, true); break;
        case ButtonRelease: button(event.xbutton, false); break;
        case MotionNotify:
            // Sent only while button 1 is held, because the event mask selects Button1MotionMask.
            out.kind = WindowEvent::Kind::PointerMoved;
            out.x = event.xmotion.x;
            out.y = event.xmotion.y;
            pending.push_back(out);
            break;
        case KeyPress: key(event.xkey); break;
        case ClientMessage:
            // A close from the window manager: WM_PROTOCOLS carrying WM_DELETE_WINDOW in its first
            // long.
            if (event.xclient.message_type == protocols && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
                out.kind = WindowEvent::Kind::Close;
                pending.push_back(out);
            }
            break;
        // Keeps Xlib's keycode-to-keysym table current after the keyboard mapping changes.
        case MappingNotify: XRefreshKeyboardMapping(&event.xmapping); break;
        default: break;
        }
    }

    void button(const XButtonEvent& event, bool pressed) {
        WindowEvent out;
        out.x = event.x;
        out.y = event.y;
        // Button 1 is the touch; buttons 2 and 3, and those above 7, are ignored.
        if (event.button == Button1) {
            out.kind = pressed ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
            pending.push_back(out);
            return;
        }
        // Wheels are buttons 4 to 7 (up, down, left, right); a notch is one press.
        if (!pressed || event.button < 4 || event.button > 7) return;
        out.kind = WindowEvent::Kind::Wheel;
        if (event.button == 4) out.dy = 1;
        if (event.button == 5) out.dy = -1;
        if (event.button == 6) out.dx = -1;
        if (event.button == 7) out.dx = 1;
        pending.push_back(out);
    }

    void key(XKeyEvent& event) {
        KeySym sym = NoSymbol;
        std::string text;
        if (inputContext) {
            // Starts with 64 bytes. On XBufferOverflow the call returns the length it needs, and
            // the lookup is repeated with that size plus one.
            std::vector<char> buffer(64);
            Status status = 0;
            int length =
                Xutf8LookupString(inputContext, &event, buffer.data(), static_cast<int>(buffer.size()), &sym, &status);
            if (status == XBufferOverflow) {
                buffer.resize(static_cast<size_t>(length) + 1);
                length = Xutf8LookupString(inputContext, &event, buffer.data(), static_cast<int>(buffer.size()), &sym,
                                           &status);
            }
            // Text is taken only when characters came back, and the keysym only when one came
            // back, so a composed character carries no key.
            if (status == XLookupChars || status == XLookupBoth) text.assign(buffer.data(), length);
            if (status != XLookupKeySym && status != XLookupBoth) sym = NoSymbol;
        } else {
            char bytes[8] = {};
            // Without an input method the text is rebuilt from the keysym as UTF-8, and the raw
            // bytes serve only as the fallback.
            int length = XLookupString(&event, bytes, sizeof bytes, &sym, nullptr);
            text = textWithoutInputMethod(sym, bytes, length);
        }
        // A mapped key is queued before any text; Return gives a Key event, and its control byte
        // is dropped below.
        if (auto mapped = applicationKey(sym)) pending.push_back(*mapped);
        // Control characters (Return, Backspace, Escape, Control with a letter) are keys, not text.
        auto first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
        if (first < 0x20 || first == 0x7F) return;
        WindowEvent typed;
        typed.kind = WindowEvent::Kind::Text;
        typed.text = std::move(text);
        pending.push_back(std::move(typed));
    }

    // At the first key rather than at the start: the input method reads its
    // compose tables when it opens, a few milliseconds a start need not spend.
    void openInputMethod() {
        if (inputMethodTried) return;
        inputMethodTried = true;
        // The input method reads the locale of the person's environment, as
        // the desktop's other programs do, while the process stays in its own.
        std::string own = std::setlocale(LC_CTYPE, nullptr);
        // The empty name selects the locale from the environment; XSupportsLocale and XOpenIM read
        // whatever locale is current.
        std::setlocale(LC_CTYPE, "");
        if (XSupportsLocale()) {
            // Empty modifiers take XMODIFIERS from the environment, which names the input method
            // to connect to.
            XSetLocaleModifiers("");
            inputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
        }
        if (inputMethod) {
            // With XIMPreeditNothing | XIMStatusNothing the input method draws nothing in the
            // window and only returns finished characters.
            inputContext = XCreateIC(inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                     window, XNFocusWindow, window, nullptr);
        }
        if (inputContext) XSetICFocus(inputContext);
        // Restored even when no input method opened.
        std::setlocale(LC_CTYPE, own.c_str());
    }
};

X11Window::X11Window() : impl_(std::make_unique<Impl>()) {}

X11Window::~X11Window() = default;

std::unique_ptr<X11Window> X11Window::open(const std::string& title, int width, int height, std::string& error) {
    std::unique_ptr<X11Window> made(new X11Window());
    Impl& impl = *made->impl_;
    // A null name connects to the display named by DISPLAY.
    impl.display = XOpenDisplay(nullptr);
    if (!impl.display) {
        error = "no X server at DISPLAY";
        return nullptr;
    }
    int screen = DefaultScreen(impl.display);
    impl.visual = DefaultVisual(impl.display, screen);
    impl.depth = DefaultDepth(impl.display, screen);
    // The pixels are written as Cairo RGB24, which matches only these masks; depth 32 is accepted
    // with the same masks.
    bool trueColour = impl.visual->c_class == TrueColor && impl.visual->red_mask == 0xFF0000 &&
                      impl.visual->green_mask == 0xFF00 && impl.visual->blue_mask == 0xFF &&
                      (impl.depth == 24 || impl.depth == 32);
    if (!trueColour) {
        error = "the X server's visual is not 24-bit true colour";
        return nullptr;
    }
    // The server reads a shared segment as it lies: only in this machine's byte order.
    bool nativeOrder = (ImageByteOrder(impl.display) == LSBFirst) == (std::endian::native == std::endian::little);
    impl.sharedMemoryOffered = nativeOrder && XShmQueryExtension(impl.display);

    const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING"};
    Atom atoms[4] = {};
    // All four atoms in one round trip; False creates any that do not exist yet.
    XInternAtoms(impl.display, const_cast<char**>(names), 4, False, atoms);
    impl.protocols = atoms[0];
    impl.deleteWindow = atoms[1];

    Window root = RootWindow(impl.display, screen);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(impl.display, screen);
    attributes.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | StructureNotifyMask;
    // Centred on the screen and clamped to 0 when the window is larger: a screen 1920 wide and a
    // window 750 wide give x = 585.
    int x = std::max(0, (DisplayWidth(impl.display, screen) - width) / 2);
    int y = std::max(0, (DisplayHeight(impl.display, screen) - height) / 2);
    impl.window = XCreateWindow(impl.display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                0, impl.depth, InputOutput, impl.visual, CWBackPixel | CWEventMask, &attributes);
    impl.gc = XCreateGC(impl.display, impl.window, 0, nullptr);
    impl.name(title, atoms[2], atoms[3]);
    impl.setFixedSize(width, height);
    // Returning nullptr destroys made, and ~Impl closes the window and display already opened.
    if (!impl.makePicture(width, height)) {
        error = "the window's picture cannot be made";
        return nullptr;
    }
    // Not waited for: the server maps the window before it takes the first
    // picture, which is sent later on the same connection; a window manager
    // that maps it later sends an exposure, and the window is drawn again.
    XMapWindow(impl.display, impl.window);
    XFlush(impl.display);
    return made;
}

unsigned long X11Window::windowId() const { return impl_->window; }

int X11Window::connectionFd() const { return ConnectionNumber(impl_->display); }

cairo_surface_t* X11Window::surface() const { return impl_->surface; }

int X11Window::width() const { return impl_->width; }

int X11Window::height() const { return impl_->height; }

// Does nothing when the size is unchanged, so it can be called every frame. After a failed
// makePicture() the surface may be null, and present() then sends nothing.
void X11Window::resize(int width, int height) {
    if (width == impl_->width && height == impl_->height) return;
    impl_->setFixedSize(width, height);
    XResizeWindow(impl_->display, impl_->window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    impl_->makePicture(width, height);
}

void X11Window::present() {
    if (!impl_->surface) return;
    // The flush makes Cairo's pending drawing land in the pixels before Xlib reads them.
    cairo_surface_flush(impl_->surface);
    unsigned w = static_cast<unsigned>(impl_->width);
    unsigned h = static_cast<unsigned>(impl_->height);
    if (impl_->shared) {
        // send_event False: no completion event is requested, and the XSync below does the
        // waiting.
        XShmPutImage(impl_->display, impl_->window, impl_->gc, impl_->image, 0, 0, 0, 0, w, h, False);
        // The next frame writes the segment again: the server must have read this one.
        XSync(impl_->display, False);
    } else {
        XPutImage(impl_->display, impl_->window, impl_->gc, impl_->image, 0, 0, 0, 0, w, h);
        // The pixels go into the request; the flush sends it without waiting for the server.
        XFlush(impl_->display);
    }
}

// XPending flushes the output and reads what the socket holds, so this sees events already in
// Xlib's queue that poll on the descriptor would not report.
bool X11Window::hasEvents() { return !impl_->pending.empty() || XPending(impl_->display) > 0; }

std::optional<WindowEvent> X11Window::nextEvent() {
    // Reads X events only until one of them yields something; events that translate to nothing are
    // consumed on the way.
    while (impl_->pending.empty() && XPending(impl_->display) > 0) {
        XEvent event;
        XNextEvent(impl_->display, &event);
        // Opened before filtering, so the very first key press already goes through the input
        // method.
        if (event.type == KeyPress) impl_->openInputMethod();
        // An input method may take the event (a key of a composition) and send others instead.
        if (impl_->inputContext && XFilterEvent(&event, None)) continue;
        impl_->translate(event);
    }
    if (impl_->pending.empty()) return std::nullopt;
    WindowEvent event = std::move(impl_->pending.front());
    impl_->pending.pop_front();
    return event;
}

}  // namespace host
