// Base of the mock suites that talk to the sample server: the login flow's
// application (account module, navigation, window), the database proxy of
// the system module, and the mock module registered as at start-up, so the
// real list, clock and exam-hall proxies answer.
#pragma once

#include <memory>
#include <string>

#include "core/QXDataBaseProxy.h"
#include "mocks/QXMocksModule.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "mocks/lists/QXMocksProxy.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {

class MockServerTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        auto facade = WQClient::getInstance();
        facade->registerProxy(mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy"));
        mocksModule = makeModuleOfClass("QXMocksModule");
        ASSERT_TRUE(mocksModule);
        mocksModule->onRegister();
    }

    void TearDown() override {
        if (mocksModule) mocksModule->onRemove();
        LoginFlowTest::TearDown();
    }

    static std::shared_ptr<QXMocksProxy> lists() {
        return WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    }
    static std::shared_ptr<QXMocksExamHallProxy> hall() {
        return WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    }

    // The exam length a mock list would have brought: a hall entered without
    // one finds its time up at once.
    static void giveExamLength(long long subjectId, long long seconds) {
        auto mock = QXOnlineMockModel::initWithDict(
            fnd::Value(fnd::Dictionary{{"questionSubjectId", subjectId}, {"doTime", seconds}}));
        lists()->saveExamTime(fnd::Array{fnd::Value(mock)});
    }

    // Whether a view shows the text now (a toast, a label).
    bool shows(const std::string& text) const { return driver.viewWithText(text) != nullptr; }

    std::shared_ptr<Module> mocksModule;
};

}  // namespace qd::test
