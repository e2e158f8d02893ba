// The news article screen, the scene "YVZiXunDetailViewController" of the
// storyboard "Main", given the article's id and a title before it is
// pushed. For now the least screen: the title (or "资讯详情" when none was
// given) over the article's headline; the article body comes with the news
// feature. The class lives here because every scene of "Main" must be
// linked wherever "Main" loads.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ViewController.h"

class YVZiXunDetailViewController : public ui::ViewController {
public:
    void setNewsId(const fnd::Value& value) { newsId = value; }
    void setName(const fnd::Value& value) { name = value; }
    void viewDidLoad() override;

    fnd::Value newsId;
    fnd::Value name;
    std::weak_ptr<ui::Label> headlineLabel;

    static void outlets(ui::OutletTable<YVZiXunDetailViewController>& table);
};
