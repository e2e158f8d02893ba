// The answer tile of the test's answer card (YVDaTiKa_ceshiViewController).
#pragma once

#include "questions/grid/YVAnswerTile.h"

class YVDaTiView3 : public YVAnswerTile {
public:
    static std::shared_ptr<YVDaTiView3> withFrame(const ui::Rect& frame) { return make<YVDaTiView3>(frame); }

protected:
    friend class YVAnswerTile;
    using YVAnswerTile::YVAnswerTile;
};
