#include "platform/host/WindowHost.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/host/InputRouter.h"
#include "platform/host/SdlLibrary.h"
#include "platform/host/WindowSystemConnection.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace host {

namespace {
// Only for a window system whose connection cannot be watched.
constexpr double kPollInterval = 1.0 / 60;
constexpr double kAnimationInterval = 1.0 / 12;

// The window as a source of the main run loop. Before each wait it lets the
// host look at the screen and say how long the loop may sleep, and it wakes
// the loop at once when events already sit in a queue (read from the
// connection while the host was drawing, so the descriptor will not tell).
class WindowSource final : public fnd::PollSource {
public:
    WindowSource(std::optional<int> fd, std::function<void(double&)> beforeWait, std::function<void()> serve)
        : fd_(fd), beforeWait_(std::move(beforeWait)), serve_(std::move(serve)) {}

    void prepare(std::vector<pollfd>& fds, double& maxWait) override {
        if (fd_) fds.push_back({*fd_, POLLIN, 0});
        else maxWait = kPollInterval;
        sdl().PumpEvents();  // also sends what the window system still buffers
        if (sdl().HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) maxWait = 0;
        beforeWait_(maxWait);
    }
    void dispatch(const pollfd*, std::size_t) override { serve_(); }

private:
    std::optional<int> fd_;
    std::function<void(double&)> beforeWait_;
    std::function<void()> serve_;
};

std::optional<HostKey> hostKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_F1: return HostKey::Background;
    case SDLK_F2: return HostKey::Foreground;
    case SDLK_ESCAPE: return HostKey::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return HostKey::Return;
    case SDLK_BACKSPACE: return HostKey::Delete;
    case SDLK_F12: return HostKey::Dump;
    case SDLK_LEFT: return HostKey::CursorBackward;
    case SDLK_RIGHT: return HostKey::CursorForward;
    default: return std::nullopt;
    }
}
}  // namespace

struct WindowHost::Impl {
    double zoom = 1;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* texture = nullptr;
    cairo_surface_t* surface = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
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
        if (surface) cairo_surface_destroy(surface);
        if (texture) sdl().DestroyTexture(texture);
        if (sdlRenderer) sdl().DestroyRenderer(sdlRenderer);
        if (window) sdl().DestroyWindow(window);
        // SDL itself stays loaded until the process ends: shutting it down
        // unloads the libraries it opened (D-Bus for input methods) while
        // their caches live on, which the leak checker then cannot place.
    }

    ui::Point toPoints(int x, int y) const { return {x / zoom, y / zoom}; }

    // The backing store at the screen's size and scale, made again when that changes.
    bool ensureSurface() {
        const ui::Screen& screen = ui::Screen::mainScreen();
        int width = static_cast<int>(std::ceil(screen.bounds().width() * screen.scale()));
        int height = static_cast<int>(std::ceil(screen.bounds().height() * screen.scale()));
        if (surface && width == pixelWidth && height == pixelHeight) return true;
        if (surface) cairo_surface_destroy(surface);
        if (texture) sdl().DestroyTexture(texture);
        pixelWidth = width;
        pixelHeight = height;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        texture =
            sdl().CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        sdl().SetWindowSize(window, static_cast<int>(std::lround(screen.bounds().width() * zoom)),
                            static_cast<int>(std::lround(screen.bounds().height() * zoom)));
        return texture != nullptr;
    }

    void draw() {
        if (!ensureSurface()) return;
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        double scale = ui::Screen::mainScreen().scale();
        cairo_scale(cr, scale, scale);
        {
            ui::GraphicsContext context(cr);
            renderer.drawScreen(context);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        sdl().UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                            cairo_image_surface_get_stride(surface));
        sdl().RenderClear(sdlRenderer);
        sdl().RenderCopy(sdlRenderer, texture, nullptr, nullptr);
        sdl().RenderPresent(sdlRenderer);
        drawnGeneration = ui::View::displayGeneration();
        drawnOnce = true;
        ++frames;
        animating = renderer.drewAnimation();
        lastDraw = fnd::RunLoop::main().now();
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: ui::Application::sharedApplication()->terminate(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input.pointerDown(toPoints(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (input.isTouching()) input.pointerMoved(toPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.pointerUp(toPoints(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            sdl().GetMouseState(&x, &y);
            double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            input.wheel(toPoints(x, y), event.wheel.x * flip, event.wheel.y * flip);
            break;
        }
        case SDL_TEXTINPUT: input.typeText(event.text.text); break;
        case SDL_KEYDOWN: keyDown(event.key.keysym.sym); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) drawnOnce = false;
            break;
        default: break;
        }
    }

    void keyDown(SDL_Keycode key) {
        if (key == SDLK_F5) {
            bool written = render::Snapshot::writeScreen(snapshotPath);
            fnd::log(written ? "snapshot written to %@" : "snapshot could not be written to %@", snapshotPath.string());
            return;
        }
        if (auto mapped = hostKey(key)) input.press(*mapped);
    }

    void serveEvents() {
        SDL_Event event;
        while (sdl().PollEvent(&event)) handle(event);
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
        auto fd = windowSystemConnection(window);
        if (!fd) fnd::log("the window system's connection cannot be watched; polling the window instead");
        source = std::make_shared<WindowSource>(
            fd, [this](double& maxWait) { beforeWait(maxWait); }, [this] { serveEvents(); });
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
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<WindowHost> WindowHost::open(double zoom) {
    std::string loadError;
    if (!SdlLibrary::load(loadError)) {
        fnd::log("no window: SDL2 cannot be loaded (%@)", loadError);
        return nullptr;
    }
    // The application handles its own signals (SIGTERM terminates it cleanly).
    sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer shows the window's own surface; without this SDL
    // first loads the OpenGL driver (Mesa and LLVM) to see whether it could
    // back that surface with a texture, which costs most of a windowed start.
    sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fnd::log("no window: %@", std::string(sdl().GetError()));
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost());
    Impl& impl = *host->impl_;
    impl.zoom = zoom > 0 ? zoom : 1;
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    impl.window = sdl().CreateWindow("QuorexDurel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(std::lround(screen.width() * impl.zoom)),
                                     static_cast<int>(std::lround(screen.height() * impl.zoom)), SDL_WINDOW_SHOWN);
    // The picture is drawn by Cairo; the window only shows it, which the
    // software renderer does without loading a GL driver.
    if (impl.window) impl.sdlRenderer = sdl().CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl.window || !impl.sdlRenderer) {
        fnd::log("no window: %@", std::string(sdl().GetError()));
        return nullptr;
    }
    sdl().StartTextInput();
    return host;
}

void WindowHost::start() { impl_->startServing(); }

void WindowHost::stop() { impl_->stopServing(); }

void WindowHost::setSnapshotPath(std::filesystem::path path) { impl_->snapshotPath = std::move(path); }

void WindowHost::redraw() { impl_->draw(); }

std::uint64_t WindowHost::framesDrawn() const { return impl_->frames; }

}  // namespace host
