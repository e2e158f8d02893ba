// The live room's chat on loopback: from the moment the sample server's
// control interface is asked to say a message in the lesson room (as a
// teacher speaking) to the moment its row has been laid out and the screen
// drawn, headless, at scale 2 into an image as the window host draws it.
// The room is the application's own (QXLiveViewController with its chat
// session over the Socket.IO client) on the real clock; the scripted
// classroom is off so that only the measured messages arrive.
//
//   bench_chat ORIGIN [MESSAGES [FLOOD [LONG]]]     (tools/bench/chat runs it)
//
// Prints per message "arrived <ms>" (the room's panel has it) and "latency
// <ms>" (its row drawn), and "missed <n>" for rows that never came
// (with QD_BENCH_DEBUG set, the texts on screen when one does not).
//
// Then, with FLOOD > 0, a flood: the chat peer says FLOOD messages in 2.6 s
// while the UI thread runs as the application's does (the screen drawn
// whenever it changed) with a 20 ms timer beside it. Prints "gap <ms>" for
// the largest time between two ticks of that timer beyond its 20 ms (the
// longest the UI thread was held), "flood-last <ms>" from the peer's last
// message to its row on screen, and "flood-shown <n>" for the rows the
// panel holds then.
//
// Then, with LONG > 0, one message of LONG bytes said by the peer: prints
// "long-gap <ms>" (the longest hold of the UI thread until its row is on
// screen and a second after) and "long-rss <MB>" (the process's peak
// resident memory after it).
#include <curl/curl.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "live/QXChatView.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/QXLiveViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tools/bench/ScreenImage.h"

namespace {

constexpr double kScale = 2;
constexpr long kLessonId = 30103;
constexpr double kRowTimeout = 10.0;
constexpr double kTick = 0.02;
constexpr int kFloodMilliseconds = 2600;

double epochMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double nowMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// /_control/chat: POSTs the body when there is one, else GETs the state;
// the answer's body, nothing when the server did not answer 200.
std::optional<std::string> control(const std::string& origin, const std::string& body = {}) {
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    std::string url = origin + "/_control/chat";
    std::string answer;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!body.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* into) {
            static_cast<std::string*>(into)->append(data, size * count);
            return size * count;
        });
    long status = 0;
    bool ok = curl_easy_perform(curl) == CURLE_OK &&
              curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (!ok) return std::nullopt;
    return answer;
}

// The room's session has closed on the server: nothing of the chat is left
// in flight to report into the network layer while the process exits.
bool sessionClosed(const std::string& origin) {
    auto state = control(origin);
    return state && fnd::json::parse(*state)["sessions"]["eio3"].integerValue() == 0;
}

class Room {
public:
    explicit Room(const std::string& origin) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qd-bench-XXXXXX").string();
        home_ = ::mkdtemp(pattern.data());
        fnd::sandbox::setHome(home_);
        auto& defaults = fnd::UserDefaults::standard();
        defaults.setObject("10001", "UserID");
        defaults.setObject(fnd::Dictionary{{"nickname", "小考"}, {"type", "1"}, {"iconName", ""}}, "UserInfo");
        ui::Screen::mainScreen().reset();
        image_ = std::make_unique<bench::ScreenImage>(kScale);
        window_ = std::make_shared<ui::Window>();
        navigation_ = std::make_shared<ui::NavigationController>();
        navigation_->setViewControllers({std::make_shared<ui::ViewController>()}, false);
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        // The lesson as the live service answers for it.
        auto play = QXLiveLivePlayModel::withDictionary(fnd::Dictionary{
            {"allow", 1},
            {"livePlayerUrl", "tcp://127.0.0.1:9/live/30103"},
            {"liveSocketUrl", origin},
            {"lesson",
             fnd::Dictionary{{"id", std::to_string(kLessonId)}, {"lessonTitle", "第3讲 工程问题的三种解法"}}}});
        room_ = QXLiveViewController::initWithLiveUrl(play->livePlayerUrl);
        room_->setPlayModel(play);
        navigation_->pushViewController(room_, false);
    }

    ~Room() {
        (void)navigation_->popToRootViewControllerAnimated(false);
        room_.reset();
        window_->setHidden(true);
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    // In the room: the newest messages have come.
    bool entered() {
        return fnd::RunLoop::main().runUntil([&] { return room_->chatView && !room_->chatView->chatArray.empty(); },
                                             20.0);
    }

    // The row showing the text is on screen once the window is laid out.
    bool showsRow(const std::string& text) {
        window_->layoutIfNeeded();
        return driver_.viewOnScreenWithText(text) != nullptr;
    }

    void dump() {
        std::string all;
        for (const auto& text : driver_.visibleTexts()) all += text + " | ";
        std::fprintf(stderr, "%s\n", all.c_str());
    }

    // The messages the panel holds: one more once a message reached the room.
    std::size_t messageCount() const { return room_->chatView->chatArray.size(); }
    // The text of the newest message the panel holds.
    std::string lastContent() const {
        const auto& messages = room_->chatView->chatArray;
        return messages.empty() || !messages.back() ? std::string() : messages.back()->content;
    }

    void drawScreen() { image_->draw(); }
    // As the window host draws: only when something shown changed.
    void drawIfChanged() {
        if (ui::View::displayGeneration() == drawn_) return;
        drawScreen();
        drawn_ = ui::View::displayGeneration();
    }

private:
    std::filesystem::path home_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::NavigationController> navigation_;
    std::shared_ptr<QXLiveViewController> room_;
    ui::Driver driver_;
    std::unique_ptr<bench::ScreenImage> image_;
    std::uint64_t drawn_ = 0;
};

// The longest the UI thread was held, from a 20 ms timer's lateness.
class HoldMeter {
public:
    HoldMeter() {
        timer_ = fnd::Timer::scheduled(kTick, true, owner_, [this] {
            const double now = nowMilliseconds();
            largest_ = std::max(largest_, now - previous_ - kTick * 1000);
            previous_ = now;
        });
    }
    ~HoldMeter() { timer_->invalidate(); }
    double largest() const { return largest_; }

private:
    double previous_ = nowMilliseconds();
    double largest_ = 0;
    std::shared_ptr<fnd::Object> owner_ = std::make_shared<fnd::Object>();
    std::shared_ptr<fnd::Timer> timer_;
};

// Runs the UI thread as the application does for a second more.
void runASecondMore(Room& room) {
    const double until = nowMilliseconds() + 1000;
    (void)fnd::RunLoop::main().runUntil(
        [&] {
            room.drawIfChanged();
            return nowMilliseconds() > until;
        },
        2.0);
}

// The flood: the largest hold of the UI thread and the last message's way to the screen.
bool flood(Room& room, const std::string& origin, int count) {
    const std::string last = "刷屏第" + std::to_string(count) + "条：工程问题的赋值法";
    const std::string body =
        fnd::json::write(
            fnd::Value(fnd::Dictionary{
                {"flood", fnd::Dictionary{{"count", count}, {"ms", kFloodMilliseconds}, {"roomId", kLessonId}}}}))
            .value_or("{}");
    HoldMeter hold;
    if (!control(origin, body)) return false;
    double shownAt = 0;
    const bool shown = fnd::RunLoop::main().runUntil(
        [&] {
            room.drawIfChanged();
            if (shownAt == 0 && room.showsRow(last)) shownAt = epochMilliseconds();
            return shownAt > 0;
        },
        30.0);
    // A little longer, for what the flood's end still holds.
    runASecondMore(room);
    if (!shown) return false;
    auto state = control(origin);
    const double endedAt = state ? fnd::json::parse(*state)["flood"]["endedAt"].doubleValue() : 0;
    std::printf("gap %.3f\n", hold.largest());
    std::printf("flood-last %.3f\n", shownAt - endedAt);
    std::printf("flood-shown %zu\n", room.messageCount());
    return true;
}

// One message of `bytes` said by the peer: the hold of the UI thread until
// its row is on screen, and the peak memory after it.
bool longMessage(Room& room, const std::string& origin, std::size_t bytes) {
    std::string text = "长消息：";
    while (text.size() < bytes) text += "工程问题设工作总量为60，甲每天做3，乙每天做2。";
    const std::string body =
        fnd::json::write(
            fnd::Value(fnd::Dictionary{{"push", fnd::Dictionary{{"roomId", kLessonId}, {"content", text}}}}))
            .value_or("{}");
    HoldMeter hold;
    if (!control(origin, body)) return false;
    const bool shown = fnd::RunLoop::main().runUntil(
        [&] {
            room.drawIfChanged();
            return room.lastContent().rfind("长消息：", 0) == 0;
        },
        30.0);
    runASecondMore(room);
    if (!shown) return false;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("long-gap %.3f\n", hold.largest());
    std::printf("long-rss %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_chat ORIGIN [MESSAGES]\n");
        return 2;
    }
    const std::string origin = argv[1];
    const int messages = argc > 2 ? std::atoi(argv[2]) : 200;
    const int flooded = argc > 3 ? std::atoi(argv[3]) : 0;
    const long long longBytes = argc > 4 ? std::atoll(argv[4]) : 0;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!control(origin, R"({"script": false})")) {
        std::fprintf(stderr, "the sample server's control interface did not answer at %s\n", origin.c_str());
        return 1;
    }
    int missed = 0;
    {
        Room room(origin);
        if (!room.entered()) {
            std::fprintf(stderr, "the room was not entered\n");
            return 1;
        }
        for (int i = 1; i <= messages; ++i) {
            const std::string text = "基准消息第" + std::to_string(i) + "条：工作总量设为60";
            const std::string body =
                fnd::json::write(
                    fnd::Value(fnd::Dictionary{{"push", fnd::Dictionary{{"roomId", kLessonId}, {"content", text}}}}))
                    .value_or("{}");
            double started = nowMilliseconds();
            if (!control(origin, body)) return 1;
            const std::size_t had = room.messageCount();
            if (fnd::RunLoop::main().runUntil([&] { return room.messageCount() > had; }, kRowTimeout))
                std::printf("arrived %.3f\n", nowMilliseconds() - started);
            if (!fnd::RunLoop::main().runUntil([&] { return room.showsRow(text); }, kRowTimeout)) {
                ++missed;
                if (getenv("QD_BENCH_DEBUG")) room.dump();
                continue;
            }
            room.drawScreen();
            std::printf("latency %.3f\n", nowMilliseconds() - started);
            std::fflush(stdout);
        }
        if (flooded > 0 && !flood(room, origin, flooded)) {
            std::fprintf(stderr, "the flood's last message was not shown\n");
            return 1;
        }
        if (longBytes > 0 && !longMessage(room, origin, static_cast<std::size_t>(longBytes))) {
            std::fprintf(stderr, "the long message was not shown\n");
            return 1;
        }
    }
    for (int look = 0; look < 200 && !sessionClosed(origin); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("missed %d\n", missed);
    curl_global_cleanup();
    return 0;
}
