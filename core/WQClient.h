// The application's facade: the one object through which screens, proxies,
// mediators and commands reach each other by name.
#pragma once

#include <memory>

#include "platform/mvc/Facade.h"

class WQClient : public mvc::Facade {
public:
    // The single facade (the framework's getInstance answers the same object).
    static std::shared_ptr<WQClient> sharedWQClient();
    static std::shared_ptr<WQClient> getInstance() { return sharedWQClient(); }

    // Adds the application's modules once; removes them again.
    void registerAllModules();
    void unRregisterAllModules();
};
