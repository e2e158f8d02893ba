// The advertisement's detail: the screen takes the advertisement's title and
// asks the server ("ad/info" {"id"}) for its content once its view loads.
// A reply with "respCode" "000" gives the content's type and text: type 1 is
// HTML shown as it is (no base address), any other type an address loaded as
// a web page, in a web view of the screen's width and 480 points. A failure
// or another code leaves the screen empty under its title.
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "core/YVAdModel.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

class YVAdViewController : public ui::ViewController {
public:
    void viewDidLoad() override;

    // Sends the detail request for adModel (nothing without one).
    void loadAdDetail();
    // `web:add:`: a new web view with the content, HTML for type 1, else an address.
    void web(int type, const std::string& content);

    std::shared_ptr<YVAdModel> adModel;

    static constexpr double kWebHeight = 480;

private:
    void showDetail(const ServerAnswer& answer);
};
