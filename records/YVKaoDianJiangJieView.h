// One page of the lesson pager (nib "YVKaoDianJiangJieView"): the
// candidate's note on the lesson in a box at the top, the lesson's HTML body
// below it in a web view, both in one scroll view so they scroll as one
// page. The web view does not scroll by itself: once the page has loaded it
// is made as high as its content and the scroll view's content follows.
//
// The note box is 25 points high without a note, else the note's height
// (measured at 16 points within 300) plus 80. A link inside a lesson opens
// nothing: the page stays as it is.
//
// "讲解加载中..." shows under the note box until the engine has painted the
// lesson at the web view's new height: the page is never looked at blank.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "records/YVLessonPaintWatch.h"

class YVKaoDianJiangjie;

class YVKaoDianJiangJieView : public ui::View, public web::WebViewDelegate {
public:
    static constexpr const char* kNoteFont = "FZLanTingHei-L-GBK";
    static constexpr int kNoteFontSize = 16;
    static constexpr int kNoteWidth = 300;
    static constexpr double kEmptyNoteHeight = 25;
    // What the note box adds to the note's own height (its heading and margins).
    static constexpr double kNoteMargins = 80;

    using View::View;

    // The page from its nib; nothing when the nib cannot be read.
    static std::shared_ptr<YVKaoDianJiangJieView> fromNib();

    // Fills the page with the lesson (`isHaveDati` is not used).
    void setValueForJiangJieView(const std::shared_ptr<YVKaoDianJiangjie>& lesson, bool isHaveDati);
    // The text's size in the note font within the width (and 2000 high).
    ui::Size sizeForString(const std::string& text, int fontSize, int width) const;

    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& webView, const web::URLRequest& request,
                                                           web::NavigationType navigationType) override;
    void webViewDidFinishLoad(web::WebView& webView) override;

    std::weak_ptr<ui::ScrollView> bgScrollView;
    std::weak_ptr<ui::View> bijiView;
    std::weak_ptr<ui::Label> bijiLabel;
    std::weak_ptr<ui::View> bijiHeading;
    std::weak_ptr<web::WebView> webView;
    std::weak_ptr<ui::Label> loadingLabel;
    float bijiHeight = 0;

    static void outlets(ui::OutletTable<YVKaoDianJiangJieView>& table);

private:
    // Takes the loading text away once the lesson is painted at its size.
    std::shared_ptr<YVLessonPaintWatch> paintWatch_ = std::make_shared<YVLessonPaintWatch>();
};
