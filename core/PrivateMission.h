// The mission scheduler's record of one registered mission: the time counted
// since the mission last ran and its period.
#pragma once

#include <memory>

#include "core/UQMission.h"
#include "platform/foundation/Object.h"

class PrivateMission : public fnd::Object {
public:
    PrivateMission(double period, std::shared_ptr<UQMission> mission)
        : fMaxInterval(period), target(std::move(mission)) {}

    double fCurInterval = 0.0;
    double fMaxInterval = 0.0;
    std::shared_ptr<UQMission> target;
};
