// The in-app web page for pages of the product's web site, made by plain
// creation and opened by in-app links and live courses with a first title,
// a course title and the address to load. For now the least screen: it
// shows its title and the values it was given; the page itself comes with
// the web pages of the home feature.
#pragma once

#include <string>

#include "core/InAppWebPage.h"
#include "platform/ui/ViewController.h"

class QXWebViewController : public ui::ViewController, public InAppWebPage {
public:
    void setStartTitle(const std::string& title) override { startTitle = title; }
    void setStartURL(const std::string& url) override { startURL = url; }
    void setCourseTitle(const std::string& title) override { courseTitle = title; }
    void viewDidLoad() override;

    std::string startTitle;
    std::string startURL;
    std::string courseTitle;
};
