// Base of the message suites: the news screens' base (the launched
// application logged in to the sample server as the demo account) with the
// system-message proxy and mediator registered on the facade as the system
// module does at start-up.
#pragma once

#include <algorithm>
#include <string>

#include "core/WQClient.h"
#include "home/QXSystemMessageMeditaor.h"
#include "home/QXSystemMessageProxy.h"
#include "shell/YVFirstRunGuide.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/home/news/NewsScreenTest.h"

namespace qd::test {

class MessageScreenTest : public NewsScreenTest {
protected:
    void SetUp() override {
        NewsScreenTest::SetUp();
        if (HasFatalFailure()) return;
        // The first-run guide is over the screens of a fresh install; it was seen.
        YVFirstRunGuide::finish();
        for (const auto& guide : driver.viewsOfClass<YVYinDaoTuView>()) guide->removeFromSuperview();
        auto facade = WQClient::getInstance();
        proxy = mvc::Proxy::withProxyName<QXSystemMessageProxy>("QXSystemMessageProxy");
        facade->registerProxy(proxy);
        mediator = mvc::Mediator::withMediatorName<QXSystemMessageMeditaor>("QXSystemMessageMeditaor");
        facade->registerMediator(mediator);
    }
    void TearDown() override {
        auto facade = WQClient::getInstance();
        facade->removeMediator("QXSystemMessageMeditaor");
        facade->removeProxy("QXSystemMessageProxy");
        NewsScreenTest::TearDown();
    }

    bool showsText(const std::string& text) const {
        auto texts = driver.visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The pages asked of "sysmsg/listMsg", in order.
    std::vector<long long> pagesAsked() {
        std::vector<long long> pages;
        for (const auto& data : sent("sysmsg/listMsg")) pages.push_back(data["page"].integerValue());
        return pages;
    }

    std::shared_ptr<QXSystemMessageProxy> proxy;
    std::shared_ptr<QXSystemMessageMeditaor> mediator;
};

}  // namespace qd::test
