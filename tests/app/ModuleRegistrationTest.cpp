/*
 * Checks that registerAllModules on the shared client puts each listed proxy and mediator on the
 * facade and counts three modules, and that unRregisterAllModules takes them off again along with
 * a command. SetUp and TearDown reset the ModuleManager and facade singletons around each case, so
 * every test registers from scratch and leaves nothing registered for the next suite.
 */
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/WQClient.h"
#include "core/WQModule.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A fresh home: registering the modules reads the user defaults.
class ModuleRegistrationTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Both singletons are reset before registering, so modules that an earlier suite
        // registered cannot stay on the facade.
        ModuleManager::resetInstance();
        mvc::Facade::resetInstance();
        WQClient::sharedWQClient()->registerAllModules();
    }
    void TearDown() override {
        // RemovalTakesEverythingOffTheFacade has already unregistered, so in that case this call
        // runs on a facade that is already empty.
        WQClient::sharedWQClient()->unRregisterAllModules();
        ModuleManager::resetInstance();
        mvc::Facade::resetInstance();
        PlatformTest::TearDown();
    }
};

TEST_F(ModuleRegistrationTest, EveryProxyAndMediatorIsFoundByItsNameAfterRegistration) {
    auto client = WQClient::sharedWQClient();
    const char* proxies[] = {
        // system module
        "QXUMProxy", "QXUMSocialProxy", "QXUMMessagePushProxy", "QXDataBaseProxy", "QXSystemPayProxy", "QXWeChatProxy",
        "QXAlixPayProxy", "QXSystemMessageProxy", "QXClientCommandProxy", "QXAdvertisementProxy",
        // user-configuration module
        "QXUserLoginProxy", "QXUserLogoutProxy", "kQXUserAccountInfoProxy", "QXUserAccountSecurityProxy",
        // mock module
        "QXMocksProxy", "QXMocksTimeProxy", "QXMocksExamHallProxy", "QXOnlineMockExamsResultsProxy",
        "QXMocksReferenceAnalyzeProxy"};
    // The streamed name tells which proxy is missing when a lookup fails.
    for (const char* name : proxies) EXPECT_TRUE(client->retrieveProxy(name)) << name;
    const char* mediators[] = {"QXSystemMonitorsMediator",
                               "QXSystemMessageMeditaor",
                               "QXSystemInterceptionCmdMediator",
                               "QXUserLoginMediator",
                               "QXUserLogoutMediator",
                               "QXUserAccountSecurityMediator",
                               "QXUserRequestErrorCodeMediator",
                               "QXMocksPayMediator",
                               "QXShortCutKeyMediator",
                               "QXMocksMediator",
                               "QXMocksDetailsMediator",
                               "QXOnlineMockHallMediator",
                               "QXOnlineMockExamsResultsMediator",
                               "QXMocksReferenceAnalyzeMediator",
                               "QXMocksAnalyzeDetailMediator"};
    for (const char* name : mediators) EXPECT_TRUE(client->retrieveMediator(name)) << name;
    // Three modules, matching the three groups listed above: system, user configuration and mock.
    EXPECT_EQ(WQModule::getInstance()->getNumOfModule(), 3u);
}

TEST_F(ModuleRegistrationTest, RemovalTakesEverythingOffTheFacade) {
    auto client = WQClient::sharedWQClient();
    client->unRregisterAllModules();
    for (const char* name : {"QXUMProxy", "kQXUserAccountInfoProxy", "QXMocksProxy"})
        EXPECT_FALSE(client->retrieveProxy(name)) << name;
    EXPECT_FALSE(client->retrieveMediator("QXOnlineMockHallMediator"));
    // Commands go too, not only proxies and mediators.
    EXPECT_FALSE(client->hasCommand("kQXSystemEnterForegroundCommand"));
}

}  // namespace
