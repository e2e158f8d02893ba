// The view: a rectangle in a tree of views, with geometry, look and state,
// that takes touches. Views are headless; a renderer (next layer) walks the
// tree from a window, applying each view's transform, alpha, clipping, layer
// look and background, then calls its drawRect hook, then draws its subviews
// in order (the last subview is on top).
//
// Geometry. `frame` is the view's rectangle in its superview; `bounds` its own
// coordinate space (origin = where the content is scrolled to); `center` the
// frame's centre in the superview. The transform applies around the centre;
// with a transform set, the frame is the bounding box of the transformed
// bounds. Changing the bounds size lays subviews out by their autoresizing
// masks and asks for layout.
//
// Windows. The root of a tree is a window when it says so (isWindow; the
// screen layer's Window does); `window()` is then that root. Views hear
// willMoveToWindow/didMoveToWindow when their tree joins or leaves a window.
//
// Layout and display. setNeedsLayout marks the view and schedules one layout
// pass of its tree on the main queue; layoutIfNeeded runs it at once.
// setNeedsDisplay (and every change of what is drawn) advances a process-wide
// display generation a renderer can poll. Drawn state is private and set
// through setters that mark the display changed when the value changed
// (assignIfChanged below), so a window redraws exactly when something changed.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Badge.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace ui {

class GestureRecognizer;
class View;
class ViewController;
using ViewPtr = std::shared_ptr<View>;

// Which margins and sizes follow the superview when its bounds change.
struct Autoresizing {
    using Mask = std::uint32_t;
    static constexpr Mask None = 0;
    static constexpr Mask FlexibleLeftMargin = 1 << 0;
    static constexpr Mask FlexibleWidth = 1 << 1;
    static constexpr Mask FlexibleRightMargin = 1 << 2;
    static constexpr Mask FlexibleTopMargin = 1 << 3;
    static constexpr Mask FlexibleHeight = 1 << 4;
    static constexpr Mask FlexibleBottomMargin = 1 << 5;
};

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Block-animation options (bits as the platform numbers them).
struct AnimationOption {
    using Options = std::uint32_t;
    static constexpr Options None = 0;
    static constexpr Options AllowUserInteraction = 1 << 1;
    static constexpr Options BeginFromCurrentState = 1 << 2;
    static constexpr Options Repeat = 1 << 3;
    static constexpr Options Autoreverse = 1 << 4;
    static constexpr Options CurveEaseInOut = 0 << 16;
    static constexpr Options CurveEaseIn = 1 << 16;
    static constexpr Options CurveEaseOut = 2 << 16;
    static constexpr Options CurveLinear = 3 << 16;
};

// Stores a drawn property's new value; true when it differs from the old one
// (always true for values that cannot be compared).
template <class T, class U>
bool assignIfChanged(T& field, U&& value) {
    if constexpr (std::equality_comparable<T>) {
        if (field == value) return false;
    }
    field = std::forward<U>(value);
    return true;
}

// The look a layer adds to the view: rounded corners, border, shadow. Every
// setter marks the display changed when the value changed.
class Layer {
public:
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color);
    // Clips the content and subviews, as clipsToBounds does.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(const std::optional<Color>& color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);

private:
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::blackColor();
    bool masksToBounds_ = false;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -3};
    double shadowOpacity_ = 0;
    double shadowRadius_ = 3;
};

class View : public Responder {
public:
    View();
    explicit View(const Rect& frame);  // `initWithFrame:`
    ~View() override;

    // --- geometry
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // Point and rectangle conversion between this view's coordinates and
    // another view's in the same tree, honouring transforms; nothing stands
    // for window (root) coordinates.
    Point convertPointToView(Point point, const ViewPtr& view) const;
    Point convertPointFromView(Point point, const ViewPtr& view) const;
    Rect convertRectToView(const Rect& rect, const ViewPtr& view) const;
    Rect convertRectFromView(const Rect& rect, const ViewPtr& view) const;

    // --- look
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    // The tint set here or inherited from the superviews (system blue at the top).
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    // Called when the tint seen by this view changed.
    virtual void tintColorDidChange() {}
    // Clipping wanted by clipsToBounds or the layer's masksToBounds.
    bool clips() const { return clipsToBounds_ || layer_.masksToBounds(); }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    // The view's layer; its setters mark the display changed.
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // --- identity
    long tag = 0;
    std::string accessibilityIdentifier;
    std::string accessibilityLabel;
    // The first view with the tag: this view, then its subviews depth first.
    ViewPtr viewWithTag(long tag);
    // The text the view shows, if any (labels, buttons, text inputs), for
    // drivers and dumps.
    virtual std::string visibleText() const { return {}; }
    // Still fetching what it shows (a web page loading), for drivers that
    // wait for the screen's requests to be over.
    virtual bool isLoadingContent() const { return false; }
    std::string description() const override;

    // --- tree
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<ViewPtr>& subviews() const { return subviews_; }
    // Adding a view that already is a subview of this view moves it to the top.
    void addSubview(const ViewPtr& view);
    void insertSubviewAtIndex(const ViewPtr& view, std::size_t index);
    void insertSubviewBelowSubview(const ViewPtr& view, const ViewPtr& sibling);
    void insertSubviewAboveSubview(const ViewPtr& view, const ViewPtr& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const ViewPtr& view);
    void sendSubviewToBack(const ViewPtr& view);
    void exchangeSubviewAtIndex(std::size_t a, std::size_t b);
    bool isDescendantOfView(const View* view) const;
    // The root of the tree when it is a window, else nothing.
    ViewPtr window() const;
    // True for windows (the screen layer's Window overrides it).
    virtual bool isWindow() const { return false; }

    // Tree notifications, in the platform's order: willMoveToSuperview,
    // willMoveToWindow, (moved), didMoveToWindow, didMoveToSuperview, then the
    // superview's didAddSubview. Removal: the superview's willRemoveSubview first.
    virtual void willMoveToSuperview(const ViewPtr& newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    // Overrides need not call these: window observers (below) hear of the
    // move whatever a subclass does here.
    virtual void willMoveToWindow(const ViewPtr& newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const ViewPtr& subview) { (void)subview; }
    virtual void willRemoveSubview(const ViewPtr& subview) { (void)subview; }
    // Called by the interface-description loader once the view and its
    // connections are set up.
    virtual void awakeFromNib() {}

    // --- layout
    bool autoresizesSubviews = true;
    Autoresizing::Mask autoresizingMask = Autoresizing::None;
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view and its subviews now, where marked.
    void layoutIfNeeded();
    // The size the view would like within the given size (the current size by default).
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // --- display
    // Custom drawing into the current graphics context (GraphicsContext::current()).
    virtual void drawRect(const Rect& rect) { (void)rect; }
    // True when a subclass draws in drawRect (the renderer skips the call otherwise).
    virtual bool drawsContent() const { return false; }
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void clearNeedsDisplay() { needsDisplay_ = false; }
    // Advances whenever anything visible changes anywhere.
    static std::uint64_t displayGeneration();
    static void markDisplayChanged();

    // --- touches
    bool userInteractionEnabled = true;
    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    // The deepest visible, interactive view under the point (in this view's
    // coordinates), last subview first; nothing when the point is outside or
    // this view is hidden, nearly transparent (alpha < 0.01) or not interactive.
    virtual ViewPtr hitTest(Point point, const std::shared_ptr<Event>& event);
    virtual bool pointInside(Point point, const std::shared_ptr<Event>& event) const;
    std::shared_ptr<Responder> nextResponder() const override;
    // The view controller whose root view this is (set by the screen layer);
    // it becomes the view's next responder.
    void setViewController(fnd::Badge<ViewController>, const std::shared_ptr<Responder>& controller) {
        viewController_ = controller;
    }
    std::shared_ptr<Responder> viewController() const { return viewController_.lock(); }
    // Told when this view joins or leaves a window: just before its own
    // willMoveToWindow and just before its own didMoveToWindow. The screen
    // layer subscribes a controller on its root view, to send the appearance
    // callbacks of child screens whose views are added and removed by hand.
    // Observers are held weakly; one that went away is skipped.
    class WindowObserver {
    public:
        virtual ~WindowObserver() = default;
        virtual void viewWillMoveToWindow(View& view, const ViewPtr& newWindow) = 0;
        virtual void viewDidMoveToWindow(View& view) = 0;
    };
    void addWindowObserver(const std::shared_ptr<WindowObserver>& observer);
    void removeWindowObserver(const std::shared_ptr<WindowObserver>& observer);
    // Resigns the first responder if it is this view or inside it. With
    // force, even one that would refuse. True when nothing inside holds the focus now.
    bool endEditing(bool force);

    // --- gestures
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // --- associated objects (kept strongly, one per key; nothing removes)
    void setAssociatedObject(const void* key, fnd::ObjectPtr object);
    fnd::ObjectPtr associatedObject(const void* key) const;

    // --- block animations. The animation block runs at once, so the values it
    // sets are the model values right away; the completion runs on the main
    // queue after delay + duration (on the run loop's clock) with finished = true.
    using AnimationBlock = std::function<void()>;
    using CompletionBlock = std::function<void(bool finished)>;
    static void animateWithDuration(double duration, const AnimationBlock& animations,
                                    CompletionBlock completion = nullptr);
    static void animateWithDuration(double duration, double delay, AnimationOption::Options options,
                                    const AnimationBlock& animations, CompletionBlock completion);
    static void animateWithDuration(double duration, double delay, double springDamping, double initialSpringVelocity,
                                    AnimationOption::Options options, const AnimationBlock& animations,
                                    CompletionBlock completion);
    static void transitionWithView(const ViewPtr& view, double duration, AnimationOption::Options options,
                                   const AnimationBlock& animations, CompletionBlock completion);
    // Runs the block with no animation.
    static void performWithoutAnimation(const AnimationBlock& block);
    // Whether animations are on (setAnimationsEnabled:).
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

protected:
    // This view as a shared pointer (views always live in one).
    ViewPtr selfPtr() const;
    // Called when the bounds size changed (after autoresizing of the subviews).
    virtual void boundsSizeDidChange(Size oldSize) { (void)oldSize; }
    // Sets a drawn property of a subclass: stores the value and, when it
    // changed, marks the display changed.
    template <class T, class U>
    void setDrawn(T& field, U&& value) {
        if (assignIfChanged(field, std::forward<U>(value))) setNeedsDisplay();
    }

private:
    void attachSubview(const ViewPtr& view, std::size_t index);
    void detachFromSuperview(bool notify);
    void resizeSubviews(Size oldSize);
    void autoresizeInSuperview(Size oldSize, Size newSize);
    void propagateWillMoveToWindow(const ViewPtr& newWindow);
    void propagateDidMoveToWindow();
    void propagateTintChange();
    void scheduleLayoutPass();
    // Affine map from this view's coordinates to its superview's.
    AffineTransform toSuperview() const;
    AffineTransform toRoot() const;
    const View* root() const;
    void sizeDidChange(Size oldSize);

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    double alpha_ = 1;
    bool hidden_ = false;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    bool clipsToBounds_ = false;
    bool opaque_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Layer layer_;
    bool needsLayout_ = false;
    bool needsDisplay_ = false;
    bool layoutPassPending_ = false;

    std::weak_ptr<View> superview_;
    std::vector<ViewPtr> subviews_;
    std::weak_ptr<Responder> viewController_;
    std::vector<std::weak_ptr<WindowObserver>> windowObservers_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::map<const void*, fnd::ObjectPtr> associated_;
};

}  // namespace ui
