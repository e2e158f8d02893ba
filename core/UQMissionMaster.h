// Runs many periodic missions off one UQTimer ticking every second on the UI
// thread. At each tick every awake mission's count grows by the nominal tick;
// a mission whose count reaches its period runs with the count as the elapsed
// time, and its count starts again from 0. A mission answering false is
// removed. The timer is an ordinary UQTimer, so the class-wide pause, resume
// and stop reach it too.
//
//   auto master = std::make_shared<UQMissionMaster>();
//   master->registerMission("resend", UQMission::withBlock([](double) { ...; return true; }), 1.0);
//   master->fire();
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PrivateMission.h"
#include "core/UQMission.h"
#include "core/UQTimer.h"
#include "platform/foundation/Object.h"

class UQMissionMaster : public fnd::Object {
public:
    UQMissionMaster();
    // Stops the timer; the missions go with the scheduler.
    ~UQMissionMaster() override;

    // Replaces any mission under the key; the new one counts from 0.
    void registerMission(const std::string& key, std::shared_ptr<UQMission> mission, double delayInterval);
    void removeMission(const std::string& key);
    bool hasMission(const std::string& key) const;
    std::shared_ptr<UQMission> getMission(const std::string& key) const;
    std::vector<std::string> allMissionKeys() const;

    // Starts ticking (also while the person scrolls); nothing when already ticking.
    void fire();
    // Stops ticking; missions and their counts stay.
    void stop();
    // Holds the ticking with the part of the interval left, which resume
    // gives back; nothing on a stopped scheduler (a stop ends a pause).
    void pause();
    void resume();
    bool paused() const { return _mpTimer->paused(); }
    // Takes effect at once when ticking; does not start a stopped scheduler.
    void setTriggerInterval(double interval);
    double triggerInterval() const { return mTriggerInterval; }
    bool working() const { return _mpTimer->working(); }

    // A tick: queues one pass on the UI thread.
    void loop_func();
    // One pass over the missions.
    void loop_func_in_main_thread();

private:
    double mTriggerInterval = 1.0;
    std::shared_ptr<UQTimer> _mpTimer;
    std::map<std::string, std::shared_ptr<PrivateMission>> _mpMissionMap;
};
