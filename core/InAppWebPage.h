// The in-app web page (a screen of the home feature) as in-app links and
// live courses open it: a first title, a course title and the address it
// loads when its view loads. Core code makes the screen by class name and
// sets it up through this interface, so it needs no link to that feature.
#pragma once

#include <string>

class InAppWebPage {
public:
    virtual ~InAppWebPage() = default;
    virtual void setStartTitle(const std::string& title) = 0;
    virtual void setStartURL(const std::string& url) = 0;
    virtual void setCourseTitle(const std::string& title) = 0;
};
