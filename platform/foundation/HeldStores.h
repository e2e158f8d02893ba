// The stores that hold in memory what their files refused (a full disk, a
// folder that may not be written), and the one clock that tries their files
// again by itself, whatever the screens do: every second while a store is
// held (in every run-loop mode, so that a list being dragged does not stop
// it; the application in the background too), and at once when the
// application goes to the background or comes back (tryNow). Making room
// means leaving the application, which the system may then end: what a store
// holds must not wait for a write of its own.
//
// Each store tries its file on the thread that uses it (a runner hands the
// attempt there; without one it runs on the main thread, where the clock
// ticks). A store keeps the Hold that hold() gives while its file refuses
// what it holds, and lets it go (release) once the file has it, then says so
// (writtenBack): kStoreWrittenBackNotification is posted on the main queue,
// with the file as user info, so that what told the candidate their progress
// was not saved looks again. With no store held there is no timer: a healthy
// disk costs nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace fnd::heldstores {

inline constexpr const char* kStoreWrittenBackNotification = "QDStoreWrittenBackNotification";
// Between two attempts of a held store.
inline constexpr double kRetrySeconds = 1.0;

// Hands an attempt to the thread that uses the store (its queue).
using Runner = std::function<void(std::function<void()>)>;

// A store's place on the clock.
class Hold {
public:
    Hold(std::function<void()> tryFile, Runner runner) : tryFile_(std::move(tryFile)), runner_(std::move(runner)) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // Tries the file now, on the calling thread, unless ended.
    void attempt();
    // No attempt runs after this returns; one under way on another thread is
    // waited for. A store calls it before it goes away.
    void end();
    const Runner& runner() const { return runner_; }

private:
    std::mutex mutex_;
    std::function<void()> tryFile_;
    Runner runner_;
};

// Puts a store on the clock: `tryFile` tries its file (through `runner`
// when given). Any thread.
[[nodiscard]] std::shared_ptr<Hold> hold(std::function<void()> tryFile, Runner runner = {});
// The store's file has what it held: its hold goes (`hold` is emptied), and
// the clock stops once no store is held. Any thread.
void release(std::shared_ptr<Hold>& hold);
// Says that the file has what its store held in memory: posts
// kStoreWrittenBackNotification on the main queue. Any thread.
void writtenBack(const std::filesystem::path& file);

// Every held store tries its file now (the application going to the
// background, coming back). Nothing when none is held.
void tryNow();
// How many stores are held.
std::size_t count();

}  // namespace fnd::heldstores
