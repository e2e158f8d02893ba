#include "platform/host/WindowHost.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/host/HalfScale.h"
#include "platform/host/InputRouter.h"
#include "platform/host/X11Window.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace host {

namespace {
constexpr double kAnimationInterval = 1.0 / 12;

// The window as a source of the main run loop. Before each wait it lets the
// host look at the screen and say how long the loop may sleep, and it wakes
// the loop at once when events already sit in Xlib's queue (read from the
// connection while the host was drawing, so the descriptor will not tell).
// Without a window (it did not open) it does nothing.
class WindowSource final : public fnd::PollSource {
public:
    WindowSource(std::function<X11Window*()> window, std::function<void(double&)> beforeWait,
                 std::function<void()> serve)
        : window_(std::move(window)), beforeWait_(std::move(beforeWait)), serve_(std::move(serve)) {}

    void prepare(std::vector<pollfd>& fds, double& maxWait) override {
        X11Window* window = window_();
        if (!window) return;
        fds.push_back({window->connectionFd(), POLLIN, 0});
        if (window->hasEvents()) maxWait = 0;  // also sends what Xlib still buffers
        beforeWait_(maxWait);
    }
    void dispatch(const pollfd*, std::size_t) override { serve_(); }

private:
    std::function<X11Window*()> window_;
    std::function<void(double&)> beforeWait_;
    std::function<void()> serve_;
};
}  // namespace

struct OpenedWindow {
    std::unique_ptr<X11Window> window;
    std::string error;
};

struct WindowHost::Impl {
    double zoom = 1;
    // The worker opening the window, until the UI thread takes what it made.
    std::future<OpenedWindow> opening;
    bool settled = false;
    std::function<void()> onFailure;
    std::unique_ptr<X11Window> window;
    // The screen at its own scale, when the window shows it at another size.
    cairo_surface_t* screenSurface = nullptr;
    std::shared_ptr<fnd::PollSource> source;
    std::uint64_t drawnGeneration = 0;
    bool drawnOnce = false;
    bool animating = false;
    bool redrawScheduled = false;
    std::uint64_t frames = 0;
    double lastDraw = 0;
    // Posted redraws hold this weakly: one that outlives the host does nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::filesystem::path snapshotPath = "quorexdurel-snapshot.png";
    render::Renderer renderer;
    InputRouter input;

    ~Impl() {
        stopServing();
        if (screenSurface) cairo_surface_destroy(screenSurface);
    }

    ui::Point toPoints(int x, int y) const { return {x / zoom, y / zoom}; }

    // The window once the worker has opened it, waited for at its first use;
    // nothing when it could not be opened (said once, to the log and the owner).
    X11Window* ready() {
        if (!settled) {
            settled = true;
            OpenedWindow opened = opening.get();
            window = std::move(opened.window);
            if (!window) {
                fnd::log("no window: %@", opened.error);
                if (onFailure) onFailure();
            }
        }
        return window.get();
    }

    // The window at the screen's size times the zoom, and the screen's own
    // picture when that differs from the window's; made again when the screen changes.
    void ensureSize(X11Window& window) {
        const ui::Screen& screen = ui::Screen::mainScreen();
        int width = static_cast<int>(std::lround(screen.bounds().width() * zoom));
        int height = static_cast<int>(std::lround(screen.bounds().height() * zoom));
        window.resize(width, height);
        int pixelWidth = static_cast<int>(std::ceil(screen.bounds().width() * screen.scale()));
        int pixelHeight = static_cast<int>(std::ceil(screen.bounds().height() * screen.scale()));
        bool sameSize = pixelWidth == width && pixelHeight == height;
        if (screenSurface && (sameSize || cairo_image_surface_get_width(screenSurface) != pixelWidth ||
                              cairo_image_surface_get_height(screenSurface) != pixelHeight)) {
            cairo_surface_destroy(screenSurface);
            screenSurface = nullptr;
        }
        if (!sameSize && !screenSurface)
            screenSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelWidth, pixelHeight);
    }

    void drawScreen(cairo_surface_t* target) {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        double scale = ui::Screen::mainScreen().scale();
        cairo_scale(cr, scale, scale);
        {
            ui::GraphicsContext context(cr);
            renderer.drawScreen(context);
        }
        cairo_destroy(cr);
    }

    void draw() {
        X11Window* window = ready();
        if (!window) return;
        ensureSize(*window);
        cairo_surface_t* shown = window->surface();
        if (!shown) return;
        // The screen is drawn at its own scale, as on the handset, and shown
        // smoothed to the window's size.
        drawScreen(screenSurface ? screenSurface : shown);
        if (screenSurface && canHalve(screenSurface, shown)) {
            halve(screenSurface, shown);
        } else if (screenSurface) {
            cairo_t* cr = cairo_create(shown);
            cairo_scale(cr, static_cast<double>(window->width()) / cairo_image_surface_get_width(screenSurface),
                        static_cast<double>(window->height()) / cairo_image_surface_get_height(screenSurface));
            cairo_set_source_surface(cr, screenSurface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        window->present();
        drawnGeneration = ui::View::displayGeneration();
        drawnOnce = true;
        ++frames;
        animating = renderer.drewAnimation();
        lastDraw = fnd::RunLoop::main().now();
    }

    void handle(const WindowEvent& event) {
        using Kind = WindowEvent::Kind;
        switch (event.kind) {
        case Kind::Close: ui::Application::sharedApplication()->terminate(); break;
        case Kind::Exposed: drawnOnce = false; break;
        case Kind::PointerDown: input.pointerDown(toPoints(event.x, event.y)); break;
        case Kind::PointerMoved:
            if (input.isTouching()) input.pointerMoved(toPoints(event.x, event.y));
            break;
        case Kind::PointerUp: input.pointerUp(toPoints(event.x, event.y)); break;
        case Kind::Wheel: input.wheel(toPoints(event.x, event.y), event.dx, event.dy); break;
        case Kind::Text: input.typeText(event.text); break;
        case Kind::Key: input.press(event.key); break;
        case Kind::Snapshot: {
            bool written = render::Snapshot::writeScreen(snapshotPath);
            fnd::log(written ? "snapshot written to %@" : "snapshot could not be written to %@", snapshotPath.string());
            break;
        }
        }
    }

    void serveEvents() {
        X11Window* window = ready();
        while (auto event = window ? window->nextEvent() : std::nullopt) handle(*event);
    }

    // Before the loop sleeps: a changed screen gets one redraw on the main
    // queue; a spinning one is drawn again when its next frame is due.
    void beforeWait(double& maxWait) {
        if (redrawScheduled) return;
        bool changed = !drawnOnce || ui::View::displayGeneration() != drawnGeneration;
        double untilFrame = animating ? lastDraw + kAnimationInterval - fnd::RunLoop::main().now() : -1;
        if (changed || (animating && untilFrame <= 0)) {
            scheduleRedraw();
        } else if (animating) {
            maxWait = maxWait < 0 ? untilFrame : std::min(maxWait, untilFrame);
        }
    }

    void scheduleRedraw() {
        redrawScheduled = true;
        std::weak_ptr<int> token = alive;
        fnd::RunLoop::main().post([this, token] {
            if (token.expired()) return;
            redrawScheduled = false;
            if (source) draw();  // not after stop()
        });
    }

    void startServing() {
        if (source) return;
        source = std::make_shared<WindowSource>(
            [this] { return ready(); }, [this](double& maxWait) { beforeWait(maxWait); }, [this] { serveEvents(); });
        fnd::RunLoop::main().addPollSource(source);
    }

    void stopServing() {
        if (source) fnd::RunLoop::main().removePollSource(source);
        source.reset();
    }
};

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}

WindowHost::~WindowHost() = default;

bool WindowHost::hasDisplay() {
    const char* value = std::getenv("DISPLAY");
    return value && *value;
}

std::unique_ptr<WindowHost> WindowHost::open(double zoom) {
    std::unique_ptr<WindowHost> host(new WindowHost());
    Impl& impl = *host->impl_;
    impl.zoom = zoom > 0 ? zoom : 1;
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    int width = static_cast<int>(std::lround(screen.width() * impl.zoom));
    int height = static_cast<int>(std::lround(screen.height() * impl.zoom));
    // The X server answers the connection's and the window's requests while
    // the application launches rather than before it: under load each round
    // trip waits for the server to be scheduled.
    impl.opening = std::async(std::launch::async, [width, height] {
        OpenedWindow opened;
        opened.window = X11Window::open("QuorexDurel", width, height, opened.error);
        return opened;
    });
    return host;
}

void WindowHost::setOnFailure(std::function<void()> handler) { impl_->onFailure = std::move(handler); }

bool WindowHost::isOpen() { return impl_->ready() != nullptr; }

void WindowHost::start() { impl_->startServing(); }

void WindowHost::stop() { impl_->stopServing(); }

void WindowHost::setSnapshotPath(std::filesystem::path path) { impl_->snapshotPath = std::move(path); }

void WindowHost::redraw() { impl_->draw(); }

std::uint64_t WindowHost::framesDrawn() const { return impl_->frames; }

}  // namespace host
