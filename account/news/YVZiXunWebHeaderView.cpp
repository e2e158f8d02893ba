/*
 * Builds the inline article header from its nib, then loads the article body into a hidden web
 * view that ignores touches. Once loading ends, it measures the body's scroll height, shows the
 * page below the labels, and reports that height plus the body's top offset with the column tag to
 * its delegate.
 */
#include "account/news/YVZiXunWebHeaderView.h"

#include "account/news/YVNewsArticleHTML.h"
#include "core/TextFields.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS(YVZiXunWebHeaderView);

void YVZiXunWebHeaderView::outlets(ui::OutletTable<YVZiXunWebHeaderView>& table) {
    table.outlet("web", &YVZiXunWebHeaderView::web)
        .outlet("titlelabel", &YVZiXunWebHeaderView::titlelabel)
        .outlet("sourceLabel", &YVZiXunWebHeaderView::sourceLabel)
        .outlet("timeLabel", &YVZiXunWebHeaderView::timeLabel);
}

std::shared_ptr<YVZiXunWebHeaderView> YVZiXunWebHeaderView::fromNib() {
    // Returns the first object in the nib that is this class, or null when the nib holds none.
    for (const auto& object : ui::Nib::loadNibNamed("YVZiXunWebHeaderView", nullptr)) {
        if (auto view = std::dynamic_pointer_cast<YVZiXunWebHeaderView>(object)) return view;
    }
    return nullptr;
}

void YVZiXunWebHeaderView::loadWebWithDic(const fnd::Value& article, long currentTag) {
    // The tag is kept before the outlet check and is handed back in setHeaderHeight, so the
    // controller sizes the column that asked.
    tag1 = currentTag;
    if (!web) return;
    web->setDelegate(self<YVZiXunWebHeaderView>());
    web->scrollView()->setScrollEnabled(false);
    // The article scrolls with its column's list, which a web view taking
    // touches would keep from a finger on the body.
    web->userInteractionEnabled = false;
    // Shown once measured, never half laid out.
    web->setHidden(true);
    web->loadHTMLString(YVNewsArticleHTML::inlinePage(textfields::textOrEmpty(article["newsContent"])));
}

void YVZiXunWebHeaderView::webViewDidFinishLoad(web::WebView& page) {
    float height = fnd::Value(page.stringByEvaluatingJavaScriptFromString("document.body.scrollHeight")).floatValue();
    page.setFrame({0, YVNewsArticleHTML::kBodyTop, ui::Screen::mainScreen().bounds().width(), height});
    page.setHidden(false);
    if (auto listener = delegate.lock()) {
        // A body measured at 600 is reported as 600 + kBodyTop, which is the full height the
        // header needs above the list.
        listener->setHeaderHeight(height + static_cast<float>(YVNewsArticleHTML::kBodyTop), tag1,
                                  self<YVZiXunWebHeaderView>());
    }
}
