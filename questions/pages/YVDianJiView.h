// The full-screen picture viewer of the question pages. It opens on one
// picture exactly where the picture stood on the page and grows it, animated,
// to fill the viewer; the picture then zooms between that fitted scale and
// five times (a pinch, or a double tap anywhere: at most 1 → 2, up to 2 → 3,
// above 2 → 1, each kept within the range), stays centred while smaller than
// the viewer, and a single tap on the picture sends it back to its place on
// the page over 0.3 s and closes the viewer. Taps beside the picture only
// zoom.
//
// Made from the nib "YVDianJiView" (outlets `scrollView`, `ego`, `control`),
// one viewer per opening, laid over the application window. The page that
// opened it is its delegate and takes it away in `remove`; without a delegate
// the viewer takes itself away.
//
// Geometry shared with the pages: pictures are centred at x 160 and a page's
// visible area starts 64 points below the window's top; `height` is the
// picture's top within that area. The picture's size is the one the pages
// show it at (YVQuestionPicture), the 300 × 120 slot until it has arrived.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace netimage {
class URLImageButton;
}

class YVDianJiView;

class YVDianJiViewDelegate {
public:
    virtual ~YVDianJiViewDelegate() = default;
    // The viewer has closed; the opener removes it from its superview
    // (what the question pages do; an opener may do more).
    virtual void remove(const std::shared_ptr<YVDianJiView>& viewer);
};

class YVDianJiView : public ui::View, public ui::ScrollViewDelegate, public ui::GestureRecognizerDelegate {
public:
    using View::View;

    static constexpr double kMaximumZoomScale = 5;
    static constexpr double kPageTop = 64;
    static constexpr double kCloseDuration = 0.3;

    // A viewer from its nib covering the key window, with the delegate, open
    // on the picture of the address whose top lies `y` below the page's
    // visible top. Nothing without a window or nib.
    static std::shared_ptr<YVDianJiView> showOnWindow(const std::string& url, float y,
                                                      const std::weak_ptr<YVDianJiViewDelegate>& delegate);
    // Makes the picture button open the viewer on its picture; the top is
    // read from the button's place in the window when it is tapped. The
    // button is named "questionPicture" for scripts unless it has a name.
    static void openOnTap(const std::shared_ptr<netimage::URLImageButton>& picture,
                          const std::weak_ptr<YVDianJiViewDelegate>& delegate);

    // Opens on the picture of the address (kept decoded by the picture
    // cache, as the page showed it: at once; else it shows when it has been
    // decoded off the UI thread, in the 300 × 120 slot).
    void setValueWithImgPath(const std::string& url, float y);
    // The same with a picture in hand; `imageURL` stays empty.
    void setValueWithImg(const ui::ImagePtr& image, float y);

    // The action of both tap recognizers: the double tap steps the zoom, the
    // single tap closes.
    void handleSingleFingerEvent(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
    // Two fingers zoom from the scale they found, within the range.
    void pinchHandler(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
    void tapHandler(const std::shared_ptr<ui::GestureRecognizer>&) {}
    void controlClick(const std::shared_ptr<ui::Control>&) {}

    std::shared_ptr<ui::View> viewForZoomingInScrollView(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidZoom(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndZooming_withView_atScale(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                  const std::shared_ptr<ui::View>& view, double scale) override;

    // The zoom a double tap leads to from `scale` (before the range is applied).
    static double doubleTapScale(double scale);
    // Where a picture of that size stands on the page, in window points.
    static ui::Point pagePlace(float y, ui::Size size);

    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<ui::ImageView> ego;
    std::weak_ptr<ui::Control> control;
    float height = 0;
    std::string imageURL;
    std::weak_ptr<YVDianJiViewDelegate> delegate;

    bool isClosing() const { return closing_; }

    static void outlets(ui::OutletTable<YVDianJiView>& table);

private:
    void open(const ui::ImagePtr& image, float y);
    void stepZoom();
    void close();
    void closed();
    ui::Size pictureSize() const;
    ui::Point centredPlace(const ui::ScrollView& scroll) const;

    std::shared_ptr<ui::GestureRecognizer> singleTap_;
    std::shared_ptr<ui::GestureRecognizer> doubleTap_;
    double pinchStartScale_ = 1;
    // While the opening zoom runs, the picture travels from its page place
    // (at the start scale) to the centre (at the fitted scale).
    bool flyingIn_ = false;
    double flyFromScale_ = 1;
    double flyToScale_ = 1;
    ui::Point flyFrom_;
    bool closing_ = false;
};
