// The system's URL opener, which hands an address to another program (the
// browser). It cannot exist here as on a handset, so this stand-in records
// every address it is asked to open (calls(), one log line each) and, in a
// run with a window (desktop hand-off on), hands http and https addresses
// to the desktop's opener, `xdg-open`, as one argument of a new process (no
// shell, so nothing in the address is ever run). Other addresses are only
// logged. Without the hand-off (tests, headless runs) nothing leaves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/StandInService.h"

namespace services {

class URLOpener : public StandInService {
public:
    // Starts a program with the arguments (argv[0] the program, looked up in
    // PATH); false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    URLOpener() : StandInService("URL opener") {}

    static URLOpener& shared();

    // True when the address was handed to the desktop's opener.
    bool open(const std::string& url);

    void setDesktopHandOff(bool enabled) { desktopHandOff_ = enabled; }
    bool desktopHandOff() const { return desktopHandOff_; }
    // Replaces the process launcher (tests); empty restores posix_spawn.
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // Whether the address is one the desktop's opener is given (http, https).
    static bool isWebAddress(const std::string& url);

    // Forgets what was recorded and the switches (between tests).
    void reset();

private:
    bool desktopHandOff_ = false;
    Launcher launcher_;
};

}  // namespace services
