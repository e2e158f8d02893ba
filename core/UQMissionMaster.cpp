/*
 * A repeating UQTimer drives the missions: each tick goes through loop_func, which queues one
 * main-thread pass. That pass adds the nominal interval to each awake record's count. It runs the
 * missions whose count reaches their period and removes those that answer false or have no block.
 * One name-keyed map serves both the registration calls and the pass.
 */
#include "core/UQMissionMaster.h"

#include "platform/foundation/Dispatch.h"

QD_REGISTER_CLASS(UQMissionMaster);

UQMissionMaster::UQMissionMaster() : _mpTimer(std::make_shared<UQTimer>()) {}

UQMissionMaster::~UQMissionMaster() {
    // The timer has to leave the class-wide registry, because the registry and the run-loop timer
    // both hold it strongly.
    _mpTimer->shutDown();
    _mpMissionMap.clear();
}

void UQMissionMaster::registerMission(const std::string& key, std::shared_ptr<UQMission> mission,
                                      double delayInterval) {
    _mpMissionMap[key] = std::make_shared<PrivateMission>(delayInterval, std::move(mission));
}

void UQMissionMaster::removeMission(const std::string& key) { _mpMissionMap.erase(key); }

bool UQMissionMaster::hasMission(const std::string& key) const { return _mpMissionMap.contains(key); }

std::shared_ptr<UQMission> UQMissionMaster::getMission(const std::string& key) const {
    auto found = _mpMissionMap.find(key);
    return found == _mpMissionMap.end() ? nullptr : found->second->target;
}

std::vector<std::string> UQMissionMaster::allMissionKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_mpMissionMap.size());
    for (const auto& entry : _mpMissionMap) keys.push_back(entry.first);
    return keys;
}

void UQMissionMaster::fire() {
    if (_mpTimer->working()) return;
    _mpTimer->powerUp(mTriggerInterval, fnd::bindToOwner<const fnd::Value&>(this, &UQMissionMaster::loop_func));
    _mpTimer->nonbloking(true);
}

void UQMissionMaster::stop() { _mpTimer->shutDown(); }

void UQMissionMaster::pause() { _mpTimer->pause(); }

void UQMissionMaster::resume() { _mpTimer->resume(); }

void UQMissionMaster::setTriggerInterval(double interval) {
    mTriggerInterval = interval;
    if (!_mpTimer->working()) return;
    // Powering up again also clears any pause, so a paused scheduler comes back ticking at the new
    // interval.
    stop();
    fire();
}

void UQMissionMaster::loop_func() {
    // Like a perform on the main thread, the queued pass keeps the scheduler until it runs.
    fnd::dispatchAsyncMain([self = self<UQMissionMaster>()] { self->loop_func_in_main_thread(); });
}

void UQMissionMaster::loop_func_in_main_thread() {
    // Missions may register and remove missions: walk a snapshot of the keys
    // and look each record up again.
    for (const auto& key : allMissionKeys()) {
        auto found = _mpMissionMap.find(key);
        if (found == _mpMissionMap.end()) continue;
        auto record = found->second;
        if (record->target && record->target->bSleep) continue;
        // The count grows by the nominal tick, not by the time that truly passed: with a 1.0 tick
        // and a 2.5 period, the mission runs on the third tick with an elapsed time of 3.0.
        record->fCurInterval += mTriggerInterval;
        if (record->fCurInterval < record->fMaxInterval) continue;
        auto mission = record->target;
        if (!mission || !mission->main) {
            removeMission(key);
        } else if (!mission->main(record->fCurInterval)) {
            removeMission(key);
        }
        // The reset goes to the record held above, which the local pointer keeps alive even after
        // its key was removed.
        record->fCurInterval = 0.0;
    }
}
