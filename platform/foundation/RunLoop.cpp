/*
 * Implements the loop over one Impl that holds the timers, poll sources and mode stack, plus the
 * posted blocks and stop count under a mutex. drain does each pass: a zero-wait poll of sources,
 * the posted blocks run in one batch, then due timers fired one at a time in the current mode. run
 * and runUntil call drain and then sleep in pollSources until the next timer, a source, or a
 * wake-up written by post or stop. advance instead moves a manual clock from one timer's fire date
 * to the next. The mutex guards only the state that post and stop change from other threads.
 */
#include "platform/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"

namespace fnd {

struct RunLoop::Impl {
    // Captured when the loop is made, so the first thread to call main() becomes the loop thread.
    std::thread::id thread = std::this_thread::get_id();
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::vector<RunLoopMode> modes{RunLoopMode::Default};
    std::vector<std::shared_ptr<Timer>> timers;
    // Given to each timer when it is first added; breaks ties between equal fire dates in the
    // order the timers were added.
    std::uint64_t nextSequence = 0;

    std::vector<std::shared_ptr<PollSource>> sources;

    std::mutex mutex;
    std::deque<std::function<void()>> posted;
    // Counts stop calls not yet consumed; each run that returns because of one takes one away.
    int stopRequests = 0;
    // Written by post and stop, so a loop asleep in poll wakes at once.
    int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    // Adds one to the eventfd counter, making it readable; several wakes before a read collapse
    // into one.
    void wake() const {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wakeFd, &one, sizeof one);
    }
    // An eventfd read returns the whole count and resets it to zero, so one read clears every
    // pending wake.
    void clearWake() const {
        std::uint64_t count = 0;
        [[maybe_unused]] auto read = ::read(wakeFd, &count, sizeof count);
    }
    bool hasPosted() {
        std::lock_guard lock(mutex);
        return !posted.empty();
    }

    // The valid timer of the current mode that falls due first, if any.
    std::shared_ptr<Timer> nextTimer(RunLoopMode mode) const {
        std::shared_ptr<Timer> best;
        for (const auto& timer : timers) {
            // Leaves out invalidated timers, a timer whose block is running (so a nested run never
            // reenters it), and timers outside the mode.
            if (!timer->isValid() || timer->isFiring() || !timer->modes_.contains(mode)) continue;
            // The earliest fire date wins; on equal dates the smaller sequence, the timer added
            // first, wins.
            if (!best || timer->fireDate_ < best->fireDate_ ||
                (timer->fireDate_ == best->fireDate_ && timer->sequence_ < best->sequence_))
                best = timer;
        }
        return best;
    }
};

RunLoop& RunLoop::main() {
    // Never destroyed: workers may still post to it while the process exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

namespace {

// A descriptor and a block: the simple poll source.
class FileSource final : public PollSource {
public:
    FileSource(int fd, short events, std::function<void(short)> block)
        : fd_(fd), events_(events), block_(std::move(block)) {}
    void prepare(std::vector<pollfd>& fds, double&) override { fds.push_back({fd_, events_, 0}); }
    void dispatch(const pollfd* fds, std::size_t count) override {
        // Runs the block only when poll reported something for the descriptor.
        if (count == 1 && fds[0].revents != 0) block_(fds[0].revents);
    }

private:
    int fd_;
    short events_;
    std::function<void(short)> block_;
};

int pollTimeoutMs(double seconds) {
    // Negative means no limit, which poll takes as -1. Example: 0.0012 s becomes ceil(1.2) = 2 ms,
    // and anything over an hour is capped at 3600000 ms.
    if (seconds < 0) return -1;
    // Rounded up, so a wait for a timer never ends just before it is due.
    return static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000.0));
}

}  // namespace

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {
    if (impl_->wakeFd < 0) logLine(std::string("RunLoop: no wake-up descriptor: ") + std::strerror(errno));
}
RunLoop::~RunLoop() = default;

bool RunLoop::isLoopThread() const { return std::this_thread::get_id() == impl_->thread; }
bool isMainThread() { return RunLoop::main().isLoopThread(); }

void RunLoop::setClock(std::shared_ptr<Clock> clock) { impl_->clock = std::move(clock); }
double RunLoop::now() const { return impl_->clock->now(); }
ManualClock* RunLoop::manualClock() const { return dynamic_cast<ManualClock*>(impl_->clock.get()); }

ManualClock& RunLoop::useManualClock(double start) {
    auto clock = std::make_shared<ManualClock>(start);
    impl_->clock = clock;
    return *clock;
}

RunLoopMode RunLoop::currentMode() const { return impl_->modes.back(); }
void RunLoop::pushMode(RunLoopMode mode) { impl_->modes.push_back(mode); }
void RunLoop::popMode() {
    // The bottom mode is never popped, so currentMode always has a mode; an unmatched popMode does
    // nothing.
    if (impl_->modes.size() > 1) impl_->modes.pop_back();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopModes modes) {
    if (!timer || !timer->isValid()) return;
    // Modes accumulate: adding a timer again widens its set and keeps its first sequence.
    timer->modes_ = timer->modes_ | modes;
    if (std::find(impl_->timers.begin(), impl_->timers.end(), timer) == impl_->timers.end()) {
        timer->sequence_ = impl_->nextSequence++;
        impl_->timers.push_back(timer);
    }
}

void RunLoop::post(std::function<void()> block) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->posted.push_back(std::move(block));
    }
    // The wake is written after the lock is released.
    impl_->wake();
}

void RunLoop::addPollSource(const std::shared_ptr<PollSource>& source) {
    if (!source) return;
    if (std::find(impl_->sources.begin(), impl_->sources.end(), source) == impl_->sources.end())
        impl_->sources.push_back(source);
}

void RunLoop::removePollSource(const std::shared_ptr<PollSource>& source) { std::erase(impl_->sources, source); }

std::shared_ptr<PollSource> RunLoop::addFileSource(int fd, short events, std::function<void(short)> block) {
    auto source = std::make_shared<FileSource>(fd, events, std::move(block));
    addPollSource(source);
    return source;
}

bool RunLoop::pollSources(double seconds) {
    // Slot 0 is always the wake-up descriptor, so the sources' descriptors start at index 1.
    std::vector<pollfd> fds{{impl_->wakeFd, POLLIN, 0}};
    // A snapshot: a source may add or remove sources while it dispatches.
    std::vector<std::shared_ptr<PollSource>> sources = impl_->sources;
    // starts[i] is where source i's descriptors begin; they run to starts[i+1], or to the end for
    // the last source. This is how dispatch receives only its own entries.
    std::vector<std::size_t> starts;
    starts.reserve(sources.size());
    double maxWait = seconds;
    for (const auto& source : sources) {
        starts.push_back(fds.size());
        double wanted = -1;
        source->prepare(fds, wanted);
        // The shortest non-negative limit wins. Example: seconds -1 with sources asking 0.5 and
        // 0.2 gives 0.2.
        if (wanted >= 0 && (maxWait < 0 || wanted < maxWait)) maxWait = wanted;
    }
    int ready = ::poll(fds.data(), fds.size(), pollTimeoutMs(maxWait));
    if (ready < 0 && errno != EINTR) logLine(std::string("RunLoop: poll failed: ") + std::strerror(errno));
    // Reading the eventfd only when it fired keeps a handled wake from ending the next poll at
    // once.
    if (ready > 0 && fds[0].revents) impl_->clearWake();
    bool sourceReady = false;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // A source removed by an earlier dispatch in this pass is not dispatched.
        bool stillThere = std::find(impl_->sources.begin(), impl_->sources.end(), sources[i]) != impl_->sources.end();
        if (!stillThere) continue;
        std::size_t end = i + 1 < sources.size() ? starts[i + 1] : fds.size();
        for (std::size_t k = starts[i]; k < end; ++k) sourceReady = sourceReady || fds[k].revents != 0;
        sources[i]->dispatch(fds.data() + starts[i], end - starts[i]);
    }
    // Only source descriptors count; a wake-up alone returns false.
    return sourceReady;
}

bool RunLoop::runPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(impl_->mutex);
        // The whole queue is taken under the lock and run outside it, so blocks that post again
        // land in the next batch.
        batch.swap(impl_->posted);
    }
    for (auto& block : batch) block();
    return !batch.empty();
}

bool RunLoop::fireOneDueTimer(double until) {
    // Outside reset, this is the only place invalidated timers leave the list.
    std::erase_if(impl_->timers, [](const auto& timer) { return !timer->isValid(); });
    std::shared_ptr<Timer> timer = impl_->nextTimer(currentMode());
    if (!timer || timer->fireDate_.since1970 > until) return false;
    // On a manual clock, time jumps to the timer's fire date before it fires, so each timer sees
    // its own date.
    if (auto* manual = manualClock(); manual && timer->fireDate_.since1970 > manual->now())
        manual->set(timer->fireDate_.since1970);
    // One timer per call. Callers loop, so timers that this block adds or invalidates are seen
    // before the next choice.
    timer->fireFromRunLoop(now());
    return true;
}

bool RunLoop::drain() {
    bool ranAny = false;
    // Bounded, so that a block that keeps posting itself cannot hang the caller.
    for (int round = 0; round < 10000; ++round) {
        bool ran = !impl_->sources.empty() && pollSources(0);
        ran = runPosted() || ran;
        while (fireOneDueTimer(now())) ran = true;
        // Rounds go on until a pass runs nothing, so work that a timer posts runs in a later
        // round.
        if (!ran) break;
        ranAny = true;
    }
    return ranAny;
}

void RunLoop::run() {
    int stopsBefore;
    {
        std::lock_guard lock(impl_->mutex);
        stopsBefore = impl_->stopRequests;
    }
    for (;;) {
        drain();
        {
            std::lock_guard lock(impl_->mutex);
            if (impl_->stopRequests != stopsBefore) {
                --impl_->stopRequests;
                return;
            }
            // Blocks posted after the drain's last round run before the loop sleeps.
            if (!impl_->posted.empty()) continue;
        }
        // On a manual clock no timer can fall due while the loop sleeps, so only sources, post and
        // stop end the wait.
        std::shared_ptr<Timer> next = manualClock() ? nullptr : impl_->nextTimer(currentMode());
        // Example: a timer due at now+0.25 gives a wait of 0.25; an overdue timer gives 0; no
        // timer gives -1.
        double wait = next ? std::max(0.0, next->fireDate().since1970 - now()) : -1;
        pollSources(wait);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // Counted rather than flagged, so a stop made before the loop sleeps is not lost.
        ++impl_->stopRequests;
    }
    impl_->wake();
}

namespace {
std::atomic<double> gWaitPatience{1.0};
}  // namespace

// Example: 0.5 becomes 1, and 3 triples runUntil's time-out.
void RunLoop::setWaitPatience(double factor) { gWaitPatience = std::max(1.0, factor); }

double RunLoop::waitPatience() { return gWaitPatience; }

bool RunLoop::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return runUntilDeadline(condition, timeoutSeconds * waitPatience());
}

void RunLoop::runFor(double seconds) {
    (void)runUntilDeadline([] { return false; }, seconds);
}

bool RunLoop::runUntilDeadline(const std::function<bool()>& condition, double timeoutSeconds) {
    using SteadyTime = std::chrono::steady_clock::time_point;
    auto seconds = [](double s) {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
    };
    // Steady time, not the loop's clock, so a manual clock's jumps do not move the deadline.
    SteadyTime deadline = std::chrono::steady_clock::now() + seconds(std::min(timeoutSeconds, 1e6));
    for (;;) {
        // A condition that already holds returns before anything runs.
        if (condition()) return true;
        drain();
        if (condition()) return true;
        auto realNow = std::chrono::steady_clock::now();
        if (realNow >= deadline) return false;
        SteadyTime until = deadline;
        if (!manualClock()) {
            if (auto next = impl_->nextTimer(currentMode())) {
                SteadyTime timerAt = realNow + seconds(std::max(0.0, next->fireDate().since1970 - now()));
                until = std::min(until, timerAt);
            }
        }
        // When blocks are queued, the sleep is skipped and the next drain follows at once.
        if (!impl_->hasPosted())
            pollSources(std::max(0.0, std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count()));
    }
}

void RunLoop::advance(double seconds) {
    ManualClock* manual = manualClock();
    if (!manual) {
        logLine("RunLoop::advance needs a manual clock; nothing advanced");
        return;
    }
    // Negative steps count as zero, so time never moves back.
    double target = manual->now() + std::max(0.0, seconds);
    for (;;) {
        runPosted();
        // Example: advance(1) from 0 with timers at 0.3 and 0.7 sets the clock to 0.3 and fires,
        // then 0.7 and fires, then 1.
        if (!fireOneDueTimer(target)) break;
    }
    // A block may have moved the clock past the target; it is never set back.
    if (manual->now() < target) manual->set(target);
    drain();
}

void RunLoop::reset() {
    // Each timer is invalidated, not only dropped, so a reference held elsewhere sees it as
    // invalid.
    for (auto& timer : impl_->timers) timer->invalidate();
    impl_->timers.clear();
    impl_->modes = {RunLoopMode::Default};
    impl_->sources.clear();
    std::lock_guard lock(impl_->mutex);
    impl_->posted.clear();
    impl_->stopRequests = 0;
}

std::size_t RunLoop::timerCount() const {
    // Invalid timers not yet swept from the list are not counted.
    return static_cast<std::size_t>(
        std::count_if(impl_->timers.begin(), impl_->timers.end(), [](const auto& t) { return t->isValid(); }));
}

}  // namespace fnd
