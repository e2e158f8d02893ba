// One periodic job of the mission scheduler: a block told the time elapsed
// since its last run, answering whether the mission stays (true) or goes.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"

class UQMission : public fnd::Object {
public:
    using Block = std::function<bool(double elapsed)>;

    static std::shared_ptr<UQMission> withBlock(Block block) { return std::make_shared<UQMission>(std::move(block)); }
    explicit UQMission(Block block = {}) : main(std::move(block)) {}

    Block main;
    // While true the scheduler skips the mission and its count stands still.
    bool bSleep = false;
};
