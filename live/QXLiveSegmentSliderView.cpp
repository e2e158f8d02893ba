/*
 * Paints the slider bar by filling the whole dirty rect with its own colour when a graphics
 * context is current.
 */
#include "live/QXLiveSegmentSliderView.h"

#include "platform/ui/GraphicsContext.h"

QD_REGISTER_CLASS(QXLiveSegmentSliderView);

void QXLiveSegmentSliderView::drawRect(const ui::Rect& rect) {
    auto* context = ui::GraphicsContext::current();
    if (!context) return;
    context->setFillColor(m_backgroundColor);
    context->fillRect(rect);
}
