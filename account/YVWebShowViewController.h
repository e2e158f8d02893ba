// The simple web-page screen, the scene "YVWebShowViewController" of the
// storyboard "Main". `setIsFromYonghuxieyi(true)` before it shows gives the
// user agreement, titled "QuorexDurel用户协议"; `setId1` gives the page of
// that system message (a push message opens it so). For now the least
// screen: its title and the message id it was given; the page itself comes
// with the web view. The class lives here until then because every scene of
// "Main" must be linked wherever "Main" loads.
#pragma once

#include <string>

#include "core/MessageWebPage.h"
#include "platform/ui/ViewController.h"

class YVWebShowViewController : public ui::ViewController, public MessageWebPage {
public:
    void setIsFromYonghuxieyi(bool value) { isFromYonghuxieyi = value; }
    void setId1(const std::string& value) override { id1 = value; }
    void viewDidLoad() override;

    bool isFromYonghuxieyi = false;
    std::string id1;
};
