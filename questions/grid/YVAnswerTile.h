// The numbered square of one question in an answer grid: a 36-point state
// image with the question number over it, centred in the tile. The tile is a
// control, so a tap reaches the grid's owner (its tag carries the number).
// The answer cards and the score reports use it through four classes of one
// design (YVDaTiView, YVDaTiView2, YVDaTiView3, YVDaTiView4).
//
// A fresh tile shows "content_题号-未做_pressed.png" and the number "1"; its
// owner sets the state with `show`.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "questions/records/YVXingCeDetail.h"

class YVAnswerTile : public ui::Control {
public:
    static constexpr double kContentSize = 36;

    // The states the grids give their tiles: a card's answered and open
    // questions, a report's right and wrong ones.
    enum class State { Answered, Open, Right, Wrong };

    static std::string imageName(State state);
    // Sets the state image, the number ("%ld", also the tag) and its colour
    // (white on the filled images, black on the open one).
    void show(State state, long number);

    // A slot for the tile's question; no grid fills it.
    YVXingCeDetailPtr detail;
    std::shared_ptr<ui::ImageView> img;
    std::shared_ptr<ui::Label> label;

protected:
    explicit YVAnswerTile(const ui::Rect& frame);
    // Adds image and label, centred in the tile (after construction: a view
    // takes subviews once it is owned).
    void addParts();

    template <class Tile>
    static std::shared_ptr<Tile> make(const ui::Rect& frame) {
        auto tile = std::shared_ptr<Tile>(new Tile(frame));
        tile->addParts();
        return tile;
    }
};
