#include "platform/host/AppRunner.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SignalSource.h"
#include "platform/host/PaymentStandInLink.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/ServiceAnswerSheet.h"
#include "platform/ui/FileDialog.h"
#include "platform/host/WindowHost.h"
#include "platform/media/SoundOutput.h"
#include "platform/net/ImageCache.h"
#include "platform/render/Snapshot.h"
#include "platform/services/URLOpener.h"
#include "platform/host/StartupProbe.h"
#include "platform/ui/Application.h"
#include "platform/ui/FontStart.h"

namespace host {

AppRunner::AppRunner(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
}

AppRunner::~AppRunner() {
    // A start refused early (a bad script, a home that cannot be used) ends
    // while the fonts may still be read; the process's teardown must not pull
    // the font library's data from under that worker.
    ui::FontStart::finish();
}

bool AppRunner::fail(const std::string& message, int code) {
    std::cerr << "quorexdurel: " << message << "\n";
    exitCode_ = code;
    return false;
}

bool AppRunner::prepare() {
    std::string error;
    auto parsed = AppOptions::parse(arguments_, error);
    if (!parsed) return fail(error + "\n(quorexdurel --help lists the options)", kExitUsage);
    options_ = *parsed;
    if (options_.help || options_.version) {
        std::cout << (options_.help ? AppOptions::usage() : AppOptions::versionLine());
        exitCode_ = kExitSuccess;
        return false;
    }
    // The fonts are read on a worker while the rest of the start goes on.
    ui::FontStart::begin();
    if (options_.home) {
        std::error_code ignored;
        auto home = std::filesystem::absolute(*options_.home, ignored);
        std::filesystem::create_directories(home, ignored);
        if (!std::filesystem::is_directory(home))
            return fail("cannot use the home folder " + options_.home->string(), kExitUsage);
        fnd::sandbox::setHome(home);
    }
    // Pictures older than the cache's lifetime go, without holding up the start.
    net::ImageCache::sharedImageCache()->cleanDiskInBackground();
    if (options_.apiBase) options_.apiBase->apply();
    linkPaymentStandIns();
    if (!startScript()) return false;

    if (!options_.headless && WindowHost::hasDisplay()) host_ = WindowHost::open(options_.zoom);
    offerTheDesktop(host_ != nullptr);
    ui::Application::sharedApplication()->setURLHandler(
        [](const std::string& url) { return services::URLOpener::shared().open(url); });
    if (host_) {
        AppRunner* runner = this;
        // Known at the first frame: the window opens while the application launches.
        host_->setOnFailure([runner] {
            runner->windowFailed_ = true;
            offerTheDesktop(false);
            fnd::log("running headless");
        });
        if (options_.snapshot) host_->setSnapshotPath(*options_.snapshot);
        host_->start();
        askThePersonForServiceAnswers();
    } else {
        fnd::log("running headless");
        // A script pays (or does not) by tapping the payment sheet, as a person would.
        if (script_) askThePersonForPaymentAnswers();
    }
    if (StartupProbe::requested()) {
        std::function<bool()> drawWindow;
        if (WindowHost* host = host_.get()) {
            drawWindow = [host] {
                if (!host->isOpen()) return false;
                host->redraw();
                return true;
            };
        }
        StartupProbe::start(drawWindow);
    }
    fnd::SignalSource::install(SIGINT, [] { ui::Application::sharedApplication()->terminate(); });
    return true;
}

void AppRunner::offerTheDesktop(bool offered) {
    // Addresses the application opens go to the desktop's opener when a person is at the window.
    services::URLOpener::shared().setDesktopHandOff(offered);
    // A movie's sound goes to the audio device only for a person there.
    media::SoundOutput::setDeviceOfferedByHost(offered);
    ui::FileDialog::setOfferedByHost(offered);
}

bool AppRunner::startScript() {
    if (!options_.script) return true;
    Script script = ScriptParser::parseFile(options_.script->string());
    if (!script.ok()) {
        std::string message = "bad script " + options_.script->string();
        for (const auto& line : script.errors) message += "\n  " + line;
        return fail(message, kExitUsage);
    }
    script_ = std::make_shared<ScriptRunner>(std::move(script.steps));
    script_->scriptPath = *options_.script;
    if (const char* patience = std::getenv("QD_SCRIPT_PATIENCE"); patience && *patience)
        script_->patience = std::clamp(std::atof(patience), 1.0, 100.0);
    AppRunner* runner = this;
    script_->onEnd = [runner] {
        if (runner->isHeadless()) ui::Application::sharedApplication()->terminate();
    };
    script_->start();
    return true;
}

int AppRunner::finish(int applicationResult) {
    int result = applicationResult;
    if (script_ && script_->exitCode() != 0) result = script_->exitCode();
    if (options_.snapshot && !render::Snapshot::writeScreen(*options_.snapshot)) {
        fnd::log("the snapshot could not be written to %@", options_.snapshot->string());
        if (result == kExitSuccess) result = kExitFailure;
    }
    if (host_) host_->stop();
    host_.reset();
    script_.reset();
    ui::Application::sharedApplication()->releaseDelegate();
    exitCode_ = result;
    return result;
}

}  // namespace host
