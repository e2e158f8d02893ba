// The answer tile of the paper's answer card (YVDaTiKaViewController).
#pragma once

#include "questions/grid/YVAnswerTile.h"

class YVDaTiView : public YVAnswerTile {
public:
    static std::shared_ptr<YVDaTiView> withFrame(const ui::Rect& frame) { return make<YVDaTiView>(frame); }

protected:
    friend class YVAnswerTile;
    using YVAnswerTile::YVAnswerTile;
};
