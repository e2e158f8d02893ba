/*
 * Shows the application's screen in a desktop window. Each frame is painted by Cairo into an ARGB
 * image at the screen's pixel size, copied into a streaming SDL texture and presented through
 * SDL's software renderer, which stretches it over a window sized to the screen's points times the
 * zoom. open() sets up SDL, the window and the renderer, and start() puts a repeating timer on the
 * main run loop that calls tick. tick hands the queued SDL events to the InputRouter, with mouse
 * positions turned into points, and draws only when the views' display generation moved, the
 * window was exposed or an animation frame is due.
 */
#include "platform/render/WindowHost.h"

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/render/InputRouter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace render {

namespace {
// The timer's period: events are polled about 60 times a second.
constexpr double kPollInterval = 1.0 / 60;
// While the last frame held an animation, a frame is drawn at least this often, about 12 a second,
// even when no view changed.
constexpr double kAnimationInterval = 1.0 / 12;

// Maps the few keys the input router understands; every other key gives nothing and is dropped (F5
// is handled in keyDown before this is asked).
std::optional<HostKey> hostKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1: return HostKey::Background;
        case SDLK_F2: return HostKey::Foreground;
        case SDLK_ESCAPE: return HostKey::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return HostKey::Return;
        case SDLK_BACKSPACE: return HostKey::Delete;
        case SDLK_F12: return HostKey::Dump;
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
    std::shared_ptr<fnd::Timer> timer;
    // The display generation the last frame showed; tick compares it with the current one to see
    // whether a view changed since.
    std::uint64_t drawnGeneration = 0;
    // Cleared when the window is exposed, so the next tick repaints even though no view changed.
    bool drawnOnce = false;
    bool animating = false;
    double lastDraw = 0;
    std::filesystem::path snapshotPath = "quorexdurel-snapshot.png";
    Renderer renderer;
    InputRouter input;

    ~Impl() {
        if (timer) timer->invalidate();
        if (surface) cairo_surface_destroy(surface);
        if (texture) SDL_DestroyTexture(texture);
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        // SDL itself stays loaded until the process ends: shutting it down
        // unloads the libraries it opened (D-Bus for input methods) while
        // their caches live on, which the leak checker then cannot place.
    }

    // Window pixels to screen points: at zoom 2, a click at (200, 100) reaches the views at (100,
    // 50).
    ui::Point toPoints(int x, int y) const { return {x / zoom, y / zoom}; }

    // The backing store at the screen's size and scale, made again when that changes.
    bool ensureSurface() {
        const ui::Screen& screen = ui::Screen::mainScreen();
        // Rounded up so the surface covers the whole screen: 333 points at scale 1.5 give 499.5,
        // hence 500 pixels.
        int width = static_cast<int>(std::ceil(screen.bounds().width() * screen.scale()));
        int height = static_cast<int>(std::ceil(screen.bounds().height() * screen.scale()));
        if (surface && width == pixelWidth && height == pixelHeight) return true;
        if (surface) cairo_surface_destroy(surface);
        if (texture) SDL_DestroyTexture(texture);
        pixelWidth = width;
        pixelHeight = height;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The window keeps the zoomed point size while the texture has the screen's pixel size;
        // the renderer scales one onto the other when it copies.
        SDL_SetWindowSize(window, static_cast<int>(std::lround(screen.bounds().width() * zoom)),
                          static_cast<int>(std::lround(screen.bounds().height() * zoom)));
        return texture != nullptr;
    }

    void draw() {
        if (!ensureSurface()) return;
        cairo_t* cr = cairo_create(surface);
        // Painted black first so any part the renderer leaves untouched does not show the previous
        // frame.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        double scale = ui::Screen::mainScreen().scale();
        // The renderer draws in points; this scale makes them cover the pixel surface.
        cairo_scale(cr, scale, scale);
        {
            // The inner block ends the GraphicsContext before cr is destroyed below.
            ui::GraphicsContext context(cr);
            renderer.drawScreen(context);
        }
        cairo_destroy(cr);
        // Flushed so that all of Cairo's drawing is in the pixel buffer before SDL copies it; both
        // formats are 32-bit ARGB words in native byte order, so the rows copy unchanged, using
        // Cairo's stride.
        cairo_surface_flush(surface);
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
        SDL_RenderClear(sdlRenderer);
        SDL_RenderCopy(sdlRenderer, texture, nullptr, nullptr);
        SDL_RenderPresent(sdlRenderer);
        // Records what this frame showed and when, for tick's next decision.
        drawnGeneration = ui::View::displayGeneration();
        drawnOnce = true;
        animating = renderer.drewAnimation();
        lastDraw = fnd::RunLoop::main().now();
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: ui::Application::sharedApplication()->terminate(); break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button presses and releases; moves go on only while pressed, so
                // plain hovering sends nothing.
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
                // Wheel events carry no position, so the pointer's current position is read
                // instead.
                SDL_GetMouseState(&x, &y);
                // A flipped wheel is negated so the router sees the same sign for the same
                // gesture.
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
        // F5 saves a picture of the screen and is not passed on to the input router.
        if (key == SDLK_F5) {
            bool written = Snapshot::writeScreen(snapshotPath);
            fnd::log(written ? "snapshot written to %@" : "snapshot could not be written to %@", snapshotPath.string());
            return;
        }
        if (auto mapped = hostKey(key)) input.press(*mapped);
    }

    void tick() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        bool changed = !drawnOnce || ui::View::displayGeneration() != drawnGeneration;
        // Example: animating and last drawn 0.05 s ago, below 1/12 s (about 0.083), so no frame;
        // at 0.1 s one is drawn.
        bool spinning = animating && fnd::RunLoop::main().now() - lastDraw >= kAnimationInterval;
        if (changed || spinning) draw();
    }
};

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}

WindowHost::~WindowHost() = default;

// True when DISPLAY or WAYLAND_DISPLAY is set to a non-empty value; an empty variable counts as
// unset.
bool WindowHost::hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<WindowHost> WindowHost::open(double zoom) {
    // The application handles its own signals (SIGTERM terminates it cleanly).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Linear filtering for when the texture is stretched to the zoomed window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer shows the window's own surface; without this SDL
    // first loads the OpenGL driver (Mesa and LLVM) to see whether it could
    // back that surface with a texture, which costs most of a windowed start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without video nothing is made: the error is logged and the caller gets null.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fnd::log("no window: %@", std::string(SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost());
    Impl& impl = *host->impl_;
    // A zoom of zero or below falls back to 1, so toPoints never divides by zero.
    impl.zoom = zoom > 0 ? zoom : 1;
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    impl.window = SDL_CreateWindow("QuorexDurel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(std::lround(screen.width() * impl.zoom)),
                                   static_cast<int>(std::lround(screen.height() * impl.zoom)), SDL_WINDOW_SHOWN);
    // The picture is drawn by Cairo; the window only shows it, which the
    // software renderer does without loading a GL driver.
    if (impl.window) impl.sdlRenderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
    // Returning null destroys the host, whose Impl destructor releases a window made before the
    // renderer failed.
    if (!impl.window || !impl.sdlRenderer) {
        fnd::log("no window: %@", std::string(SDL_GetError()));
        return nullptr;
    }
    // Needed for SDL_TEXTINPUT events, which carry typed text to the router.
    SDL_StartTextInput();
    return host;
}

void WindowHost::start() {
    // A second start while the timer runs does nothing.
    if (impl_->timer) return;
    Impl* impl = impl_.get();
    // The timer holds a plain Impl pointer, which is why stop and the Impl destructor invalidate
    // it before the Impl goes away.
    impl_->timer = fnd::Timer::make(kPollInterval, true, [impl](fnd::Timer&) { impl->tick(); });
    fnd::RunLoop::main().addTimer(impl_->timer, fnd::RunLoopModes::common());
}

void WindowHost::stop() {
    if (impl_->timer) impl_->timer->invalidate();
    // Dropped so that a later start makes a new timer.
    impl_->timer.reset();
}

void WindowHost::setSnapshotPath(std::filesystem::path path) { impl_->snapshotPath = std::move(path); }

// Draws at once, whether or not anything changed.
void WindowHost::redraw() { impl_->draw(); }

}  // namespace render
