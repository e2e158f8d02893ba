#include "core/UQTimer.h"

#include <cstdint>
#include <map>
#include <vector>

#include "platform/foundation/RunLoop.h"

QD_REGISTER_CLASS(UQTimer);

namespace {

using TimerMap = std::map<std::uintptr_t, std::shared_ptr<UQTimer>>;

// Keyed by the timer's own address. Used on the UI thread only. Never
// destroyed: views that hold timers (a guide on the window of the
// application's delegate) may go away during static destruction and still
// shut their timers down.
TimerMap& timerMap() {
    static auto* map = new TimerMap;
    return *map;
}

std::uintptr_t keyOf(const UQTimer* timer) { return reinterpret_cast<std::uintptr_t>(timer); }

}  // namespace

UQTimer::~UQTimer() {
    if (_mpTimer) _mpTimer->invalidate();
}

void UQTimer::powerUp(double interval, Block block, fnd::Value userObject) {
    schedule(interval, true, std::move(block), std::move(userObject));
}

void UQTimer::powerUpOnce(double interval, Block block, fnd::Value userObject) {
    schedule(interval, false, std::move(block), std::move(userObject));
}

void UQTimer::schedule(double interval, bool repeats, Block block, fnd::Value userObject) {
    // Callers power up an idle timer; a running one is replaced rather than
    // left ticking where nothing could stop it.
    if (_mpTimer) _mpTimer->invalidate();
    _mpPauseStart.reset();
    _mpPreviousFireDate = {};
    mBlock = std::move(block);
    // The run-loop timer holds this one (its target) until it is invalidated.
    auto self = this->self<UQTimer>();
    auto handler = repeats ? &UQTimer::loop_func : &UQTimer::loop_once;
    _mpTimer = fnd::Timer::scheduled(
        interval, repeats, [self, handler](fnd::Timer& timer) { ((*self).*handler)(timer); }, std::move(userObject));
    buildTimerMap();
    timerMap()[keyOf(this)] = self;
}

void UQTimer::loop_func(fnd::Timer& timer) {
    if (mBlock) mBlock(timer.userInfo());
}

void UQTimer::loop_once(fnd::Timer& timer) {
    // Keeps the user object and this timer while the block and shutDown run.
    fnd::Value userObject = timer.userInfo();
    auto keepAlive = self<UQTimer>();
    if (mBlock) mBlock(userObject);
    shutDown();
}

void UQTimer::shutDown() {
    if (_mpTimer) {
        _mpTimer->invalidate();
        _mpTimer.reset();
    }
    buildTimerMap();
    timerMap().erase(keyOf(this));
}

bool UQTimer::nonbloking(bool flag) {
    if (!_mpTimer || !flag) return false;
    fnd::RunLoop::main().addTimer(_mpTimer, fnd::RunLoopModes::common());
    return true;
}

void UQTimer::pause() {
    if (!_mpTimer || _mpPauseStart) return;
    _mpPauseStart = fnd::Date::now();
    _mpPreviousFireDate = _mpTimer->fireDate();
    _mpTimer->setFireDate(fnd::Date::distantFuture());
}

void UQTimer::resume() {
    if (!_mpTimer || !_mpPauseStart) return;
    // The span is kept in full precision, so the next tick comes exactly the
    // remainder after the resume.
    const double pausedSpan = -_mpPauseStart->timeIntervalSinceNow();
    _mpTimer->setFireDate(_mpPreviousFireDate.addingTimeInterval(pausedSpan));
    _mpPauseStart.reset();
    _mpPreviousFireDate = {};
}

std::optional<fnd::Date> UQTimer::fireDate() const {
    if (!_mpTimer) return std::nullopt;
    return _mpTimer->fireDate();
}

void UQTimer::buildTimerMap() { (void)timerMap(); }

template <class Operation>
void UQTimer::forEachRegistered(Operation operation) {
    // A snapshot of the keys: shutDown leaves the map during the walk.
    std::vector<std::uintptr_t> keys;
    for (const auto& entry : timerMap()) keys.push_back(entry.first);
    for (auto key : keys) {
        auto found = timerMap().find(key);
        if (found == timerMap().end()) continue;
        auto timer = found->second;
        operation(*timer);
    }
}

void UQTimer::allTimerPause() {
    forEachRegistered([](UQTimer& timer) { timer.pause(); });
}

void UQTimer::allTimerResume() {
    forEachRegistered([](UQTimer& timer) { timer.resume(); });
}

void UQTimer::allTimerStop() {
    forEachRegistered([](UQTimer& timer) { timer.shutDown(); });
}

std::size_t UQTimer::timerMapCount() { return timerMap().size(); }
