// The news article screen, the scene "YVZiXunDetailViewController" of the
// storyboard "Main", opened with the article's id and the screen's title.
// For now the least screen: it shows the article id it was given; the
// article itself comes with the news of the home feature. The class lives
// here until then because every scene of "Main" must be linked wherever
// "Main" loads.
#pragma once

#include <string>

#include "core/NewsArticlePage.h"
#include "platform/ui/ViewController.h"

class YVZiXunDetailViewController : public ui::ViewController, public NewsArticlePage {
public:
    void setNewsId(const std::string& value) override { newsId = value; }
    void setName(const std::string& value) override { name = value; }
    void viewDidLoad() override;

    std::string newsId;
    std::string name;
};
