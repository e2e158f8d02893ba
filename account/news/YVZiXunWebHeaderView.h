// The inline article at the top of an article column (nib
// "YVZiXunWebHeaderView"): the column's newest article, its body cleaned
// and shown at 14 pixels in a web view 70 points below the labels the news
// list fills. Once the page has loaded it measures the body as the article
// screen does ("document.body.scrollHeight"; the older "document.height"
// answers nothing in this engine) and reports h + 70 with the column's tag.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

class YVZiXunWebHeaderView;

class YVZiXunWebHeaderViewDelegate {
public:
    virtual ~YVZiXunWebHeaderViewDelegate() = default;
    virtual void setHeaderHeight(float height, long currentTag, const std::shared_ptr<YVZiXunWebHeaderView>& view) = 0;
};

class YVZiXunWebHeaderView : public ui::View, public web::WebViewDelegate {
public:
    using View::View;
    static std::shared_ptr<YVZiXunWebHeaderView> fromNib();

    void loadWebWithDic(const fnd::Value& article, long currentTag);
    void webViewDidFinishLoad(web::WebView& webView) override;

    std::weak_ptr<YVZiXunWebHeaderViewDelegate> delegate;
    std::shared_ptr<web::WebView> web;
    std::weak_ptr<ui::Label> titlelabel;
    std::weak_ptr<ui::Label> sourceLabel;
    std::weak_ptr<ui::Label> timeLabel;
    long tag1 = 0;

    static void outlets(ui::OutletTable<YVZiXunWebHeaderView>& table);
};
