// A screen whose view shows a movie player (`moviePlayer`) filling it, on
// black. Subclasses add their own overlay to view() and observe the
// player's notifications (MoviePlayerController.h).
#pragma once

#include <memory>

#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ViewController.h"

namespace media {

class MoviePlayerViewController : public ui::ViewController {
public:
    MoviePlayerViewController();
    std::string className() const override { return "MPMoviePlayerViewController"; }

    const MoviePlayerControllerPtr& moviePlayer() const { return moviePlayer_; }

    void loadView() override;

private:
    MoviePlayerControllerPtr moviePlayer_;
};

}  // namespace media
