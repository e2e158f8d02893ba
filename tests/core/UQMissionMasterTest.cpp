// The mission scheduler on the manual clock: periods counted in nominal
// ticks, missions that answer NO removed, counts kept across stop and fire,
// the class-wide timer pause reaching it.
#include "core/UQMissionMaster.h"

#include <gtest/gtest.h>

#include "core/UQWorkerHolder.h"
#include "platform/foundation/Format.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each case gets a new scheduler on the manual clock. Missions note their runs into runs, and tick
// counts the whole seconds stepped by ticks(), so "b_2.5@3:3.0" means a run at the third tick that
// reported 3.0 s.
class UQMissionMasterTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        master = std::make_shared<UQMissionMaster>();
    }
    void TearDown() override {
        // Dropping the scheduler first and then stopping every registered timer leaves the
        // class-wide registry empty, so nothing from one case ticks into the next.
        master.reset();
        UQTimer::allTimerStop();
        PlatformTest::TearDown();
    }

    // A mission that notes "key@tick:elapsed" and answers `keep`.
    std::shared_ptr<UQMission> noting(const std::string& key, bool keep = true) {
        return UQMission::withBlock([this, key, keep](double elapsed) {
            // Elapsed is printed with one decimal so runs compare as text; the returned answer
            // decides whether the mission stays registered.
            runs.push_back(key + "@" + std::to_string(tick) + ":" + fnd::format("%.1f", elapsed));
            return keep;
        });
    }
    // Steps whole ticks of the scheduler.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter moves before the clock, so a run inside advance(1.0) notes the tick it
            // belongs to: the first step notes 1.
            ++tick;
            advance(1.0);
        }
    }

    std::shared_ptr<UQMissionMaster> master;
    std::vector<std::string> runs;
    int tick = 0;
};

TEST_F(UQMissionMasterTest, MissionsRunWhenTheirCountReachesThePeriod) {
    master->registerMission("a_every", noting("a_every"), 1.0);
    master->registerMission("b_2.5", noting("b_2.5"), 2.5);
    master->registerMission("c_zero", noting("c_zero"), 0.0);
    master->fire();
    ticks(6);
    // Only the 2.5 s mission is kept. Its count goes 1, 2, 3 and it runs at 3 with 3.0; the count
    // then restarts from zero instead of keeping the 0.5 over, so the next run comes at 6, not 5.
    std::erase_if(runs, [](const std::string& run) { return run.starts_with("a_every") || run.starts_with("c_zero"); });
    EXPECT_EQ(runs, (std::vector<std::string>{"b_2.5@3:3.0", "b_2.5@6:3.0"}));
}

TEST_F(UQMissionMasterTest, APauseKeepsThePartOfTheTickLeftAndAStopEndsIt) {
    master->registerMission("a", noting("a"), 1.0);
    master->fire();
    // After 0.4 s of the 1.0 s tick the pause holds the 0.6 s left, and the five paused seconds
    // add nothing.
    advance(0.4);
    master->pause();
    EXPECT_TRUE(master->paused());
    advance(5.0);
    EXPECT_TRUE(runs.empty());
    master->resume();
    advance(0.5);
    EXPECT_TRUE(runs.empty()) << "0.6 s of the tick were left";
    advance(0.1);
    EXPECT_EQ(runs.size(), 1u);

    master->pause();
    master->stop();
    master->resume();
    advance(3.0);
    EXPECT_EQ(runs.size(), 1u) << "a stopped scheduler stays stopped";
    EXPECT_FALSE(master->working());
}

TEST_F(UQMissionMasterTest, EveryTickMissionsSeeOneSecondAndZeroPeriodsRunAtTheFirstTick) {
    master->registerMission("a", noting("a"), 1.0);
    // A negative period acts like zero: the mission runs at the first tick, sees that tick's 1.0
    // s, and its false answer removes it before tick 2. Runs follow registration order.
    master->registerMission("z", noting("z", false), -1.0);
    master->fire();
    ticks(2);
    EXPECT_EQ(runs, (std::vector<std::string>{"a@1:1.0", "z@1:1.0", "a@2:1.0"}));
}

TEST_F(UQMissionMasterTest, AMissionAnsweringNoIsRemovedAfterItsRun) {
    master->registerMission("once", noting("once", false), 2.0);
    master->fire();
    ticks(1);
    EXPECT_TRUE(master->hasMission("once"));
    ticks(4);
    EXPECT_EQ(runs, std::vector<std::string>{"once@2:2.0"});
    EXPECT_FALSE(master->hasMission("once"));
    EXPECT_EQ(master->getMission("once"), nullptr);
}

TEST_F(UQMissionMasterTest, ReplacingAKeyRestartsItsCount) {
    master->registerMission("k", noting("first"), 3.0);
    master->fire();
    ticks(2);
    // Registering "k" again after two ticks drops the first mission and its count of 2. "first"
    // would have run at tick 3; "second" counts ticks 3, 4 and 5 and runs at 5.
    master->registerMission("k", noting("second"), 3.0);
    ticks(4);
    EXPECT_EQ(runs, std::vector<std::string>{"second@5:3.0"});
    EXPECT_EQ(master->allMissionKeys(), std::vector<std::string>{"k"});
}

TEST_F(UQMissionMasterTest, StopAndFireKeepTheCounts) {
    master->registerMission("k", noting("k"), 3.0);
    master->fire();
    ticks(2);
    // The count of 2 survives the stop and the ten stopped ticks add nothing, so after fire one
    // tick (13) brings it to 3.
    master->stop();
    EXPECT_FALSE(master->working());
    ticks(10);
    EXPECT_TRUE(runs.empty());
    master->fire();
    master->fire();  // already ticking: nothing changes
    ticks(1);
    EXPECT_EQ(runs, std::vector<std::string>{"k@13:3.0"});
}

TEST_F(UQMissionMasterTest, RemovingAKeyDuringAPassStopsItBeforeItsTurn) {
    master->registerMission("a", UQMission::withBlock([this](double) {
                                runs.push_back("a");
                                // Removed mid-pass, "b" does not get its turn. An unknown key is
                                // ignored, and "c" waits for the next pass; keys keep registration
                                // order.
                                master->removeMission("b");
                                master->removeMission("no such key");
                                master->registerMission("c", noting("c"), 1.0);  // joins at the next pass
                                return true;
                            }),
                            1.0);
    master->registerMission("b", noting("b"), 1.0);
    master->fire();
    ticks(1);
    EXPECT_EQ(runs, std::vector<std::string>{"a"});
    EXPECT_EQ(master->allMissionKeys(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(UQMissionMasterTest, SleepingMissionsAreSkippedWithoutCounting) {
    auto mission = noting("s");
    master->registerMission("s", mission, 2.0);
    master->fire();
    ticks(1);
    // While asleep from tick 2 to 6 the count stays at 1. Tick 7 brings it to 2, and the run
    // reports 2.0 s, so the sleeping ticks are not in the elapsed time either.
    mission->bSleep = true;
    ticks(5);
    mission->bSleep = false;
    ticks(1);
    EXPECT_EQ(runs, std::vector<std::string>{"s@7:2.0"});
}

TEST_F(UQMissionMasterTest, TheTriggerIntervalChangesTheTickAtOnceButDoesNotStartTheScheduler) {
    master->registerMission("k", noting("k"), 1.0);
    // Set before fire, the 0.5 s interval starts no ticking. After fire each 0.5 s tick adds 0.5,
    // so the 1.0 s mission runs at the second tick.
    master->setTriggerInterval(0.5);
    advance(3.0);
    EXPECT_FALSE(master->working());
    master->fire();
    advance(0.5);
    EXPECT_TRUE(runs.empty()) << "count 0.5 of 1.0";
    advance(0.5);
    EXPECT_EQ(runs.size(), 1u);
    // Changed while working, the interval keeps the scheduler working and times the next tick 2.0
    // s from the change.
    master->setTriggerInterval(2.0);
    EXPECT_TRUE(master->working());
    advance(1.5);
    EXPECT_EQ(runs.size(), 1u);
    advance(0.5);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(UQMissionMasterTest, TheClassWidePauseHoldsTheMissionsAndStopLetsTheSchedulerGo) {
    master->registerMission("k", noting("k"), 2.0);
    master->fire();
    ticks(1);
    UQTimer::allTimerPause();
    ticks(10);
    EXPECT_TRUE(runs.empty());
    UQTimer::allTimerResume();
    ticks(1);
    EXPECT_EQ(runs, std::vector<std::string>{"k@12:2.0"});

    // The registry holds the scheduler's one timer. When the last strong reference goes, the
    // scheduler is freed and its timer leaves the registry, and the later clock step must not
    // reach it.
    EXPECT_EQ(UQTimer::timerMapCount(), 1u);
    std::weak_ptr<UQMissionMaster> weak = master;
    master.reset();
    EXPECT_TRUE(weak.expired()) << "the ticking timer must not keep its scheduler";
    EXPECT_EQ(UQTimer::timerMapCount(), 0u);
    advance(5.0);
}

// --- workers, kept for subclasses

class CountingWorker : public UQWorker {
public:
    // Each hook notes its name, so the order of holder and target calls can be compared at the
    // end.
    void onRegister() override { events.push_back("register"); }
    void onRemove() override { events.push_back("remove"); }
    void onCatchTarget() override { events.push_back("catch"); }
    void onDetachTarget() override { events.push_back("detach"); }
    std::vector<std::string> events;
};

TEST_F(UQMissionMasterTest, WorkersJoinAndLeaveTheirHolder) {
    auto holder = std::make_shared<UQWorkerHolder>();
    auto worker = std::make_shared<CountingWorker>();
    worker->setName("w");
    auto other = UQWorker::withName("other");
    auto target = std::make_shared<fnd::Object>();
    EXPECT_EQ(worker->catchTarget(target), worker);
    holder->registerWorker(worker);
    holder->registerWorker(other);
    EXPECT_EQ(worker->workerHolder(), holder);
    EXPECT_EQ(holder->getWorker("w"), worker);
    holder->unRegisterWorker("w");
    // An unknown name is ignored. removeAllWorkers clears the holder of the workers still
    // registered; "w", already gone, gets no second "remove", and the repeated detachTarget adds
    // no second "detach".
    holder->unRegisterWorker("never");
    EXPECT_EQ(worker->workerHolder(), nullptr);
    holder->removeAllWorkers();
    EXPECT_EQ(other->workerHolder(), nullptr);
    EXPECT_EQ(holder->getWorker("other"), nullptr);
    worker->detachTarget();
    worker->detachTarget();  // nothing held any more
    EXPECT_EQ(worker->targetObject(), nullptr);
    EXPECT_EQ(worker->events, (std::vector<std::string>{"catch", "register", "remove", "detach"}));
}

}  // namespace
