// One frame of the screens a person sees most: the whole screen laid out
// again from the top and drawn at scale 2 into an image surface kept from
// frame to frame, as the window host draws it (no PNG encoding). The application is launched once with the
// real delegate and storyboard, on a manual clock, with its server out of
// reach; the login screen comes first, then the user centre after a login
// token is put in place. Benchmarks run in the order written.
//
//   tools/bench/frame            (builds RelWithDebInfo, runs this)
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <stdlib.h>

#include <cmath>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/host/InputRouter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Driver.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/YVFirstRunGuide.h"
#include "tools/bench/ScreenImage.h"

namespace {

constexpr double kScale = 2;

void markForLayout(ui::View& view) {
    view.setNeedsLayout();
    for (const auto& sub : view.subviews()) markForLayout(*sub);
}

// The application, launched once for the whole run.
class LaunchedApplication {
public:
    static LaunchedApplication& shared() {
        if (!instance) instance.reset(new LaunchedApplication());
        return *instance;
    }
    static inline std::unique_ptr<LaunchedApplication> instance;
    ui::Driver driver;

    // Every view of every window needs layout again, then the screen is drawn.
    void frame() {
        for (const auto& window : ui::Application::sharedApplication()->windows()) markForLayout(*window);
        benchmark::DoNotOptimize(image_->draw());
    }

    bool showsUserCentre() {
        if (driver.viewWithText("退出登录")) return true;
        fnd::UserDefaults::standard().setObject("bench-token", "UserLoginTokenKey");
        host::InputRouter::goBack();  // the login screen goes; the tab shell stays
        driver.step(1);
        driver.tapText("个人中心");
        driver.step(1);
        return driver.viewWithText("退出登录") != nullptr;
    }

private:
    LaunchedApplication() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qd-bench-XXXXXX").string();
        home_ = ::mkdtemp(pattern.data());
        fnd::sandbox::setHome(home_);
        fnd::Settings::shared().set("server.scheme", "http");
        fnd::Settings::shared().set("server.host", "127.0.0.1:9");
        fnd::RunLoop::main().useManualClock();
        ui::Screen::mainScreen().reset();
        image_ = std::make_unique<bench::ScreenImage>(kScale);
        // A returning candidate: the first-run guide would cover the login screen.
        YVFirstRunGuide::finish();
        delegate_ = fnd::ClassRegistry::shared().createAs<ui::ApplicationDelegate>("YVAppDelegate");
        ui::Application::sharedApplication()->launch(delegate_, {});
        driver.step(1);
    }

public:
    // The delegate goes while the rest of the process still stands, as the
    // executable lets it go (its destructor reaches other singletons).
    ~LaunchedApplication() {
        ui::Application::sharedApplication()->releaseDelegate();
        delegate_.reset();
        image_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

private:
    std::filesystem::path home_;
    std::shared_ptr<ui::ApplicationDelegate> delegate_;
    std::unique_ptr<bench::ScreenImage> image_;
};

void LoginScreenFrame(benchmark::State& state) {
    auto& app = LaunchedApplication::shared();
    if (!app.driver.viewWithAccessibilityIdentifier("loginButton")) {
        state.SkipWithError("the login screen is not on top");
        return;
    }
    for (auto _ : state) app.frame();
}
BENCHMARK(LoginScreenFrame)->Unit(benchmark::kMillisecond);

void UserCentreFrame(benchmark::State& state) {
    auto& app = LaunchedApplication::shared();
    if (!app.showsUserCentre()) {
        state.SkipWithError("the user centre did not open");
        return;
    }
    for (auto _ : state) app.frame();
}
BENCHMARK(UserCentreFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    LaunchedApplication::instance.reset();
    benchmark::Shutdown();
    return 0;
}
