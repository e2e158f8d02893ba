// The system-message detail screen, the scene "YVMessageDetailViewController"
// of the storyboard "Main": the editors' answer to something the candidate
// sent, opened with the message dictionary ("title", "content", "id",
// "type") and whether it came with a push. For now the least screen: it
// shows the message's title and text; the answer itself comes with the
// messages of the home feature. The class lives here until then because
// every scene of "Main" must be linked wherever "Main" loads.
#pragma once

#include "core/MessageDetailPage.h"
#include "platform/ui/ViewController.h"

class YVMessageDetailViewController : public ui::ViewController, public MessageDetailPage {
public:
    void setDic(const fnd::Value& message) override { dic = message; }
    void setIspush(bool value) override { ispush = value; }
    void viewDidLoad() override;

    fnd::Value dic;
    bool ispush = false;
};
