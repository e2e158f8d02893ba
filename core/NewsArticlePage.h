// The news article screen (scene "YVZiXunDetailViewController" of "Main") as
// its openers set it up: the article id and the screen's title.
#pragma once

#include <string>

class NewsArticlePage {
public:
    virtual ~NewsArticlePage() = default;
    virtual void setNewsId(const std::string& newsId) = 0;
    virtual void setName(const std::string& name) = 0;
};
