/*
 * Builds the root view as a 320 by 180 box that the controller's player view fills, and the player
 * is created with no controls.
 */
#include "platform/media/MoviePlayerViewController.h"

#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace media {

MoviePlayerViewController::MoviePlayerViewController() : moviePlayer_(std::make_shared<MoviePlayerController>()) {
    moviePlayer_->setControlStyle(MovieControlStyleNone);
}

void MoviePlayerViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 180});
    root->setBackgroundColor(ui::Color::white(0));
    auto movie = moviePlayer_->view();
    // The starting size matters only until the root is resized, because the flexible width and
    // height mask keeps the movie covering it.
    movie->setFrame(root->bounds());
    movie->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    root->addSubview(movie);
    setView(root);
}

}  // namespace media
