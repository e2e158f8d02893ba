// One exam-point lesson on a page of its own (storyboard "Main", scene
// "YVFuXiJiangjieViewController"): the candidate's note in a block at the
// top, the lesson's HTML below it in a web view that is as high as its
// content, the two scrolling as one page, and the lessons' bottom bar (note,
// favourite, share, error report) under them. The right bar item "练习"
// practises the lesson's category.
//
// Openers hand over either the lesson (`setDetail`: shown at once in
// 14-point type, nothing asked) or the pair the server names it by
// (`setResolveId` sent as "reqId", `setReqType`: "1" a favourite entry, "2"
// a note entry, "3" a lesson named by a message, "4" an exam point of a
// score report), fetched with "resolve/get" and shown in 17-point type.
// The note editor and the folder chooser call `loadData` once they saved:
// the lesson is read again, its note block and bar redrawn, the HTML kept.
// Once a lesson is shown, it is read again by its own id (request type "3").
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "core/YVLessonPage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "records/YVKaoDianJiangjie.h"
#include "records/YVLessonPaintWatch.h"
#include "records/YVRecordItemScreen.h"

class YVKongView;

class YVFuXiJiangjieViewController : public YVRecordItemScreen<YVKaoDianJiangjie>,
                                     public YVLessonPage,
                                     public web::WebViewDelegate {
public:
    // The module id sent with the lesson's notes, reports and favourites.
    static constexpr const char* kModuleId = "5";
    // The note block's height without a note, and above and below the note text.
    static constexpr double kNoteBlockPadding = 59;
    // The width the note text is measured in.
    static constexpr double kNoteTextWidth = 300;

    void setResolveId(const std::string& value) override { resolveId = value; }
    void setReqType(const std::string& value) override { reqType = value; }
    void setTitleName(const std::string& value) override { titleName = value; }

    void viewDidLoad() override;
    // "resolve/get" with the pair; the page is rebuilt from the reply.
    void loadData() override;
    // Title, note block and bar from `detail`.
    void createUI() override;
    // Practises the lesson's category (nothing while no lesson is shown).
    void jiangjie(const fnd::ObjectPtr& sender);

    // The lesson's web view
    void webViewDidFinishLoad(web::WebView& webView) override;
    // A link inside a lesson opens nothing: the page stays.
    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& webView, const web::URLRequest& request,
                                                           web::NavigationType navigationType) override;

    std::string resolveId;
    std::string reqType;
    std::string titleName;

    std::weak_ptr<ui::ScrollView> bgScrollView;
    std::weak_ptr<ui::View> bijiView;
    std::weak_ptr<ui::Label> bijiLabel;
    // Shown in the note block while the lesson has no note.
    std::weak_ptr<ui::Label> bijiHint;
    // "讲解加载中..." under the note block until the lesson shows.
    std::weak_ptr<ui::Label> loadingLabel;
    std::weak_ptr<web::WebView> webView;
    std::shared_ptr<ui::BarButtonItem> practiseItem;
    // The empty view of a refused lesson, over the page.
    std::shared_ptr<YVKongView> kongView;
    // The note block's height: the web view starts this far down.
    float bijiHeight = 0;
    // The font size of the HTML loaded (0 before any).
    double loadedFontSize = 0;

    static void outlets(ui::OutletTable<YVFuXiJiangjieViewController>& table) {
        table.outlet("bgScrollView", &YVFuXiJiangjieViewController::bgScrollView)
            .outlet("bijiView", &YVFuXiJiangjieViewController::bijiView)
            .outlet("bijiLabel", &YVFuXiJiangjieViewController::bijiLabel)
            .outlet("bijiHint", &YVFuXiJiangjieViewController::bijiHint)
            .outlet("loadingLabel", &YVFuXiJiangjieViewController::loadingLabel)
            .outlet("webView", &YVFuXiJiangjieViewController::webView)
            .action("jiangjie:", &YVFuXiJiangjieViewController::jiangjie);
    }

private:
    void lessonArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent);
    // Later readings name the lesson by its id.
    void nameTheLessonItself();
    void showEmpty();
    void loadLesson(double fontSize);
    void showNote();
    // Places the web view under the note block and sizes the page to both,
    // once the web view knows its content's height.
    void layOutLesson();
    YVQuestionActions::Item item() const override;
    YVQuestionActions::Comeback comeback() override;
    void shareDetail() override;
    // The server's word on the favourite stays while the lesson is read again.
    void favouriteFiled(const ServerAnswer& answer) override;

    // The pair "resolve/get" is sent with: the opener's, then the lesson's own id.
    std::string readId_;
    std::string readType_;
    bool lessonLoaded_ = false;
    // Takes the loading text away once the engine painted the lesson at its new size.
    std::shared_ptr<YVLessonPaintWatch> paintWatch_ = std::make_shared<YVLessonPaintWatch>();
};
