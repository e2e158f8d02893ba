// The news article, the scene "YVZiXunDetailViewController" of the storyboard
// "Main", opened with the article's id and the screen's title (the column's
// name; empty from an in-app link). "news/getDetail" fills the title, the
// source and the date, and the body in a web view that grows to the height
// of its text 70 points below the top; the comment bar's count is asked
// again on every appearance (so a new comment shows on coming back), and
// leads to the comment list and the editor; the share picker posts the
// article through YVNewsShare. A count asked before the editor's comment
// was accepted, or before a count already shown, is dropped when it lands.
// The article is read once, and again after another login (its reading may
// have been dropped with the session before).
#pragma once

#include <memory>
#include <string>

#include "core/NewsArticlePage.h"
#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "shell/YVShareView.h"

#include "core/ServerAnswer.h"

class YVZiXunDetailViewController : public ui::ViewController,
                                    public NewsArticlePage,
                                    public YVShareViewDelegate,
                                    public web::WebViewDelegate {
public:
    static constexpr const char* kPageName = "Argument_Detail";
    static constexpr const char* kSharePageName = "News_share";
    // On a 480-point screen the comment bar sits here whatever the scene says.
    static constexpr double kShortScreenBarTop = 366;
    static constexpr double kBarHeight = 50;

    void setNewsId(const std::string& value) override { newsId = value; }
    void setName(const std::string& value) override { name = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadArticle();
    void loadCommentCount();
    void writecomm(const fnd::ObjectPtr& sender);
    void commList(const fnd::ObjectPtr& sender);
    void share(const fnd::ObjectPtr& sender);
    void shareWithType(long type) override;
    void shareClose() override;
    void webViewDidFinishLoad(web::WebView& webView) override;

    std::string newsId;
    std::string name;
    fnd::Value data;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> sourceLabel;
    std::weak_ptr<ui::Label> timeLabel;
    std::weak_ptr<web::WebView> web;
    std::weak_ptr<ui::ScrollView> mainScrollView;
    std::weak_ptr<ui::View> commentView;
    std::shared_ptr<ui::View> commVIew;
    std::weak_ptr<ui::Button> commBtn;
    std::shared_ptr<YVShareView> shareView;

    static void outlets(ui::OutletTable<YVZiXunDetailViewController>& table);

private:
    void articleArrived(const ServerAnswer& answer);
    void countArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer);
    void removeShareView();
    // Pushes a comment screen of "Main" for the loaded article.
    template <class Screen>
    std::shared_ptr<Screen> openComments(const char* scene);

    // The readings of the article's comment count.
    ReadingOrder counts_;
    std::shared_ptr<SessionReader> sessionReads_;
};
