// The simple web-page screen, the scene "YVWebShowViewController" of the
// storyboard "Main". For now the least screen the registration screen opens
// for the user agreement: `setIsFromYonghuxieyi(true)` before it shows gives
// the title "QuorexDurel用户协议". The page itself comes with the web view;
// the class lives here until then because every scene of "Main" must be
// linked wherever "Main" loads.
#pragma once

#include "platform/ui/ViewController.h"

class YVWebShowViewController : public ui::ViewController {
public:
    void setIsFromYonghuxieyi(bool value) { isFromYonghuxieyi = value; }
    void viewDidLoad() override;

    bool isFromYonghuxieyi = false;
};
