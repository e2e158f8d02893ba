// The answer tile of the test's score report.
#pragma once

#include "questions/grid/YVAnswerTile.h"

class YVDaTiView4 : public YVAnswerTile {
public:
    static std::shared_ptr<YVDaTiView4> withFrame(const ui::Rect& frame) { return make<YVDaTiView4>(frame); }

protected:
    friend class YVAnswerTile;
    using YVAnswerTile::YVAnswerTile;
};
