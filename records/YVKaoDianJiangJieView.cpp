/*
 * Lays out one lesson page. setValueForJiangJieView sizes the note box from the note text, places
 * the loading text below it, and starts the hidden web view loading the lesson HTML with this view
 * as its delegate. webViewDidFinishLoad then makes the web view as high as its content, shows it,
 * and sets the scroll view's content to the note box plus the lesson. The paint watch takes over
 * the loading text from there. bijiHeight must be set before the load finishes, because it places
 * the web view.
 */
#include "records/YVKaoDianJiangJieView.h"

#include "core/QXSimpleAPI.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "records/YVKaoDianJiangjie.h"
#include "records/YVLessonHtml.h"

QD_REGISTER_UI_CLASS(YVKaoDianJiangJieView);

namespace {

// A height cap large enough that a note is measured at its full height within the width.
constexpr double kMeasureHeight = 2000;
// The note sits under the box's heading.
constexpr double kNoteTop = 44;
// The loading text's place under the note box.
constexpr double kLoadingGap = 40;
constexpr double kLoadingHeight = 20;

}  // namespace

void YVKaoDianJiangJieView::outlets(ui::OutletTable<YVKaoDianJiangJieView>& table) {
    table.outlet("bgScrollView", &YVKaoDianJiangJieView::bgScrollView)
        .outlet("bijiView", &YVKaoDianJiangJieView::bijiView)
        .outlet("bijiLabel", &YVKaoDianJiangJieView::bijiLabel)
        .outlet("bijiHeading", &YVKaoDianJiangJieView::bijiHeading)
        .outlet("webView", &YVKaoDianJiangJieView::webView)
        .outlet("loadingLabel", &YVKaoDianJiangJieView::loadingLabel);
}

std::shared_ptr<YVKaoDianJiangJieView> YVKaoDianJiangJieView::fromNib() {
    // Returns the first object in the nib that is a YVKaoDianJiangJieView; any other object is
    // skipped.
    for (const auto& object : ui::Nib::loadNibNamed("YVKaoDianJiangJieView", nullptr)) {
        if (auto view = std::dynamic_pointer_cast<YVKaoDianJiangJieView>(object)) return view;
    }
    return nullptr;
}

ui::Size YVKaoDianJiangJieView::sizeForString(const std::string& text, int fontSize, int width) const {
    return QXSimpleAPI::getContentSizeWithText(text, ui::Font::fontWithName(kNoteFont, fontSize),
                                               {static_cast<double>(width), kMeasureHeight});
}

void YVKaoDianJiangJieView::setValueForJiangJieView(const std::shared_ptr<YVKaoDianJiangjie>& lesson, bool) {
    if (!lesson) return;
    const double width = ui::Screen::mainScreen().bounds().width();
    const std::string note = lesson->noteText();
    auto label = bijiLabel.lock();
    if (label) label->setFont(ui::Font::fontWithName(kNoteFont, kNoteFontSize));
    if (note.empty()) {
        if (label) label->setText("");
        // Without a note the box is 25 points high and its heading is hidden.
        bijiHeight = kEmptyNoteHeight;
    } else {
        // The note gets a three-space indent, and the height is measured on the indented text so
        // it matches what is shown. A note measuring 40 high sits at y 44 and makes the box 120
        // high.
        const std::string shown = fnd::format("   %@", note);
        const double height = sizeForString(shown, kNoteFontSize, kNoteWidth).height;
        if (label) {
            label->setText(shown);
            label->setFrame({label->frame().origin.x, kNoteTop, kNoteWidth, height});
        }
        bijiHeight = static_cast<float>(height + kNoteMargins);
    }
    if (auto heading = bijiHeading.lock()) heading->setHidden(note.empty());
    if (auto box = bijiView.lock()) box->setFrame({0, 0, width, bijiHeight});
    if (auto loading = loadingLabel.lock()) {
        // The loading text sits 40 points under the box: a 120-point box puts it at 160, 20 high.
        loading->setFrame({0, bijiHeight + kLoadingGap, width, kLoadingHeight});
        loading->setHidden(false);
    }

    auto web = webView.lock();
    if (!web) return;
    // The web view keeps its current height until the load has finished.
    web->setFrame({0, bijiHeight, width, web->frame().height()});
    // Shown once measured, never half laid out.
    web->setHidden(true);
    web->setDelegate(self<YVKaoDianJiangJieView>());
    web->loadHTMLString(YVLessonHtml::page(lesson->contentText(), YVLessonHtml::kFetchedFontSize));
}

bool YVKaoDianJiangJieView::webView_shouldStartLoadWithRequest_navigationType(web::WebView&,
                                                                              const web::URLRequest& request,
                                                                              web::NavigationType navigationType) {
    // Only the page's own text (no base address): the lesson has no way on.
    return navigationType == web::NavigationType::Other && request.url == "about:blank";
}

void YVKaoDianJiangJieView::webViewDidFinishLoad(web::WebView& page) {
    const double width = ui::Screen::mainScreen().bounds().width();
    const double height = page.contentHeight();
    // Its own scrolling is turned off, so the outer scroll view moves the note and the lesson
    // together.
    page.scrollView()->setScrollEnabled(false);
    page.setFrame({0, bijiHeight, width, height});
    page.setHidden(false);
    // Content 900 high under a 120-point box gives a scroll content height of 1020.
    if (auto scroll = bgScrollView.lock()) scroll->setContentSize({width, height + bijiHeight});
    paintWatch_->watch(page.self<web::WebView>(), loadingLabel.lock());
}
