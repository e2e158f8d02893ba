// The answer tile of the paper's score report.
#pragma once

#include "questions/grid/YVAnswerTile.h"

class YVDaTiView2 : public YVAnswerTile {
public:
    static std::shared_ptr<YVDaTiView2> withFrame(const ui::Rect& frame) { return make<YVDaTiView2>(frame); }

protected:
    friend class YVAnswerTile;
    using YVAnswerTile::YVAnswerTile;
};
