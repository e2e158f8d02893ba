/*
 * Tests the module layer through the shared client: the facade is one WQClient, registering and
 * removing all modules happens once each and in order, there is a single module registry, and
 * EasyMediator listeners behave as described. Two fakes are added to the class registry under the
 * names of modules from other libraries, so the client builds them when it registers all modules,
 * and they record their register and remove calls in a shared trace. Each test starts and ends
 * with the module manager and facade reset and with logging sent to an empty sink.
 */
#include <gtest/gtest.h>

#include "core/EasyMediator.h"
#include "core/Module.h"
#include "core/QXMocksSharedNotifications.h"
#include "core/QXSystemsModule.h"
#include "core/WQClient.h"
#include "core/WQModule.h"
#include "platform/foundation/Log.h"

namespace {

// Shared by both fakes and every test; SetUp clears it, so the expectations compare only the calls
// made within one test, in the order they happened.
std::vector<std::string> trace;

// Stand-ins registered under the names of the modules that live in other
// libraries, so that the module list can be driven from here.
class FakeUserModule : public Module {
public:
    std::string className() const override { return "QXUserConfigCenterModule"; }
    // Besides recording the call, registers a proxy named "kQXUserAccountInfoProxy". The register
    // test finds it through the client after registration and expects it gone after removal.
    void onRegister() override {
        trace.push_back("user register");
        registerProxy(mvc::Proxy::withProxyName("kQXUserAccountInfoProxy"));
    }
    // removeAllProxy takes away the proxy registered above, which is why retrieveProxy fails once
    // all modules are unregistered.
    void onRemove() override {
        trace.push_back("user remove");
        removeAllProxy();
    }
};
class FakeMocksModule : public Module {
public:
    std::string className() const override { return "QXMocksModule"; }
    void onRegister() override { trace.push_back("mocks register"); }
    void onRemove() override { trace.push_back("mocks remove"); }
};

// Runs during static initialisation, before any test, so the registry can already build both fakes
// by name. The bool only holds the result of running the lambda.
const bool registered = [] {
    fnd::ClassRegistry::shared().add("QXUserConfigCenterModule", [] { return std::make_shared<FakeUserModule>(); });
    fnd::ClassRegistry::shared().add("QXMocksModule", [] { return std::make_shared<FakeMocksModule>(); });
    return true;
}();

class ModuleLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)registered;
        trace.clear();
        fnd::setLogSink([](std::string_view) {});
        // Resetting both singletons gives each test a fresh registry and facade, so modules,
        // commands and proxies from one test do not carry into the next.
        ModuleManager::resetInstance();
        mvc::Facade::resetInstance();
    }
    void TearDown() override {
        ModuleManager::resetInstance();
        mvc::Facade::resetInstance();
        fnd::setLogSink(nullptr);
    }
};

TEST_F(ModuleLayerTest, TheFacadeIsOneWQClient) {
    auto facade = mvc::Facade::getInstance();
    EXPECT_TRUE(fnd::isKindOf<WQClient>(facade));
    EXPECT_EQ(WQClient::sharedWQClient(), facade);
}

TEST_F(ModuleLayerTest, RegisteringTwiceRegistersEveryModuleOnceInOrder) {
    auto client = WQClient::sharedWQClient();
    // The second call must do nothing: the trace shows each fake registered only once, and the
    // count is three, the two fakes and one more module whose foreground and background commands
    // the client now has.
    client->registerAllModules();
    client->registerAllModules();
    EXPECT_EQ(trace, (std::vector<std::string>{"user register", "mocks register"}));
    EXPECT_EQ(WQModule::getInstance()->getNumOfModule(), 3u);
    EXPECT_TRUE(client->hasCommand("kQXSystemEnterForegroundCommand"));
    EXPECT_TRUE(client->hasCommand("QXSystemEnterBackgroundCommand"));
    EXPECT_TRUE(client->retrieveProxy("kQXUserAccountInfoProxy"));

    // Removal goes in the same order as registration, user then mocks, and takes away the commands
    // and the fake's proxy.
    client->unRregisterAllModules();
    EXPECT_EQ(trace, (std::vector<std::string>{"user register", "mocks register", "user remove", "mocks remove"}));
    EXPECT_EQ(WQModule::getInstance()->getNumOfModule(), 0u);
    EXPECT_FALSE(client->hasCommand("kQXSystemEnterForegroundCommand"));
    EXPECT_FALSE(client->retrieveProxy("kQXUserAccountInfoProxy"));

    client->registerAllModules();  // removal re-arms registration
    EXPECT_EQ(trace.back(), "mocks register");
}

TEST_F(ModuleLayerTest, RemovingBeforeRegisteringDoesNothing) {
    WQClient::sharedWQClient()->unRregisterAllModules();
    EXPECT_TRUE(trace.empty());
}

TEST_F(ModuleLayerTest, OnlyOneRegistryEverExists) {
    auto first = WQModule::getInstance();
    EXPECT_TRUE(fnd::isKindOf<WQModule>(first));
    EXPECT_EQ(ModuleManager::getInstance(), first);
    // Once an instance exists, alloc returns nullptr both for ModuleManager and for its WQModule
    // subclass.
    EXPECT_EQ(ModuleManager::alloc<ModuleManager>(), nullptr);
    EXPECT_EQ(ModuleManager::alloc<WQModule>(), nullptr);
}

TEST_F(ModuleLayerTest, AddModuleOnceKeepsTheFirstAndRemovingAnUnknownNameDoesNothing) {
    auto registry = ModuleManager::getInstance();
    auto first = std::make_shared<FakeMocksModule>();
    auto second = std::make_shared<FakeMocksModule>();
    registry->addModuleOnce(first);
    // This module has the same name as first, so it is ignored: getModule still returns first, and
    // the single trace entry shows onRegister ran only once.
    registry->addModuleOnce(second);
    EXPECT_EQ(registry->getModule(first->moduleName()), first);
    EXPECT_EQ(trace.size(), 1u);
    registry->removeModule("NoSuchModule");
    EXPECT_EQ(registry->getNumOfModule(), 1u);
}

TEST_F(ModuleLayerTest, ForegroundAndBackgroundChainsRunInOrder) {
    auto client = WQClient::sharedWQClient();
    client->registerAllModules();
    std::vector<std::string> seen;
    auto listener = std::make_shared<EasyMediator>();
    listener->startUpListen(
        [&](const mvc::Notification& n) { seen.push_back(n.name()); },
        {"kQXSystemPowerUpTimerCommand", kMocksEnterForegroundCheckTimerNotification, "kQXSystemResumeTimerCommand",
         "kQXSystemPauseTimerCommand", "kQXSystemShutdownTimerCommand", kMocksEnterBackgroundCheckTimerNotification});
    // The listener observes each name after its command, so a command's own
    // sends show before its name does: the clock check runs inside power-up,
    // before resume is sent.
    client->sendNotification("kQXSystemEnterForegroundCommand");
    EXPECT_EQ(seen, (std::vector<std::string>{kMocksEnterForegroundCheckTimerNotification,
                                              "kQXSystemPowerUpTimerCommand", "kQXSystemResumeTimerCommand"}));
    seen.clear();
    client->sendNotification("QXSystemEnterBackgroundCommand");
    // For the background chain, the check notification arrives after pause and before the shutdown
    // name.
    EXPECT_EQ(seen, (std::vector<std::string>{"kQXSystemPauseTimerCommand", kMocksEnterBackgroundCheckTimerNotification,
                                              "kQXSystemShutdownTimerCommand"}));
    listener->shutDown();
}

TEST_F(ModuleLayerTest, EasyMediatorListensToItsLatestListOnly) {
    auto client = WQClient::sharedWQClient();
    std::vector<std::string> seen;
    auto listener = std::make_shared<EasyMediator>("test");
    auto record = [&](const mvc::Notification& n) { seen.push_back(n.name()); };
    listener->shutDown();  // never started: nothing happens
    listener->startUpListen(record, {});
    // An empty list leaves the listener not listening.
    EXPECT_FALSE(listener->isListening());
    listener->startUpListen(record, {"a", "b"});
    // Starting again replaces the earlier list rather than adding to it, so "a" and "b" reach no
    // one.
    listener->startUpListen(record, {"c"});
    for (const char* name : {"a", "b", "c"}) client->sendNotification(name);
    EXPECT_EQ(seen, (std::vector<std::string>{"c"}));
    listener->shutDown();
    client->sendNotification("c");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ModuleLayerTest, AFreedListenerIsNeverCalled) {
    int calls = 0;
    auto listener = std::make_shared<EasyMediator>();
    listener->startUpListen([&](const mvc::Notification&) { ++calls; }, {"n"});
    // Releasing the last reference must stop deliveries: "n" is still sent, but the counter stays
    // at zero.
    listener.reset();
    WQClient::sharedWQClient()->sendNotification("n");
    EXPECT_EQ(calls, 0);
}

}  // namespace
