#include <gtest/gtest.h>

#include "platform/mvc/Facade.h"

using mvc::Facade;
using mvc::Notification;

namespace {

std::vector<std::string> trace;

class RecordingProxy : public mvc::Proxy {
public:
    void initializeProxy() override { trace.push_back("init " + proxyName()); }
    void onRegister() override { trace.push_back("register " + proxyName()); }
    void onRemove() override { trace.push_back("remove " + proxyName()); }
};

class RecordingMediator : public mvc::Mediator {
public:
    std::vector<std::string> interests{"a", "b"};
    int asked = 0;
    std::function<void(const Notification&)> onHandle;
    std::vector<std::string> listNotificationInterests() override {
        ++asked;
        return interests;
    }
    void handleNotification(const Notification& n) override {
        trace.push_back(mediatorName() + " got " + n.name() + " " + n.body().description() + " " + n.type());
        if (onHandle) onHandle(n);
    }
};

class CountingCommand : public mvc::Command {
public:
    static inline int made = 0;
    static inline std::vector<const void*> instances;
    CountingCommand() { ++made; }
    void execute(const Notification& n) override {
        instances.push_back(this);
        trace.push_back("command " + n.name());
    }
};

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        Facade::resetInstance();
        facade = Facade::getInstance();
    }
    void TearDown() override { Facade::resetInstance(); }
    std::shared_ptr<Facade> facade;
};

TEST_F(FacadeTest, ProxiesByNameWithTheirHooks) {
    auto proxy = mvc::Proxy::withProxyName<RecordingProxy>("QXUMProxy");
    facade->registerProxy(proxy);
    EXPECT_EQ(facade->retrieveProxy("QXUMProxy"), proxy);
    EXPECT_EQ(facade->retrieveProxyAs<RecordingProxy>("QXUMProxy"), proxy);
    EXPECT_EQ(facade->retrieveProxy("Unknown"), nullptr);
    EXPECT_EQ(facade->removeProxy("QXUMProxy"), proxy);
    EXPECT_EQ(facade->removeProxy("QXUMProxy"), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"init QXUMProxy", "register QXUMProxy", "remove QXUMProxy"}));
}

TEST_F(FacadeTest, MediatorsAreAskedForInterestsOnceAndGetThoseNotificationsOnly) {
    auto mediator = mvc::Mediator::withMediatorName<RecordingMediator>("M");
    facade->registerMediator(mediator);
    mediator->interests = {"c"};  // asked once, at registration
    facade->sendNotification("a", 1, "t");
    facade->sendNotification("c");
    facade->sendNotification("b", "x");
    EXPECT_EQ(mediator->asked, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"M got a 1 t", "M got b x "}));
    EXPECT_EQ(facade->retrieveMediator("M"), mediator);
    facade->removeMediator("M");
    facade->sendNotification("a");
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(FacadeTest, ASecondMediatorOfTheSameNameIsIgnored) {
    auto first = mvc::Mediator::withMediatorName<RecordingMediator>("M");
    auto second = mvc::Mediator::withMediatorName<RecordingMediator>("M");
    facade->registerMediator(first);
    facade->registerMediator(second);
    EXPECT_EQ(facade->retrieveMediator("M"), first);
    EXPECT_EQ(second->asked, 0);
}

TEST_F(FacadeTest, EachNotificationMakesANewCommand) {
    CountingCommand::made = 0;
    CountingCommand::instances.clear();
    facade->registerCommand("kQXSystemPauseTimerCommand", mvc::commandClass<CountingCommand>());
    facade->sendNotification("kQXSystemPauseTimerCommand");
    facade->sendNotification("kQXSystemPauseTimerCommand");
    EXPECT_EQ(CountingCommand::made, 2);
    EXPECT_TRUE(facade->hasCommand("kQXSystemPauseTimerCommand"));
    facade->removeCommand("kQXSystemPauseTimerCommand");
    facade->sendNotification("kQXSystemPauseTimerCommand");
    EXPECT_EQ(CountingCommand::made, 2);
}

TEST_F(FacadeTest, DeliveryIsSynchronousAndReentrant) {
    auto outer = mvc::Mediator::withMediatorName<RecordingMediator>("outer");
    outer->interests = {"start"};
    outer->onHandle = [&](const Notification&) {
        Facade::getInstance()->sendNotification("inner");
        trace.push_back("outer done");
    };
    auto inner = mvc::Mediator::withMediatorName<RecordingMediator>("inner");
    inner->interests = {"inner"};
    facade->registerMediator(outer);
    facade->registerMediator(inner);
    facade->sendNotification("start");
    trace.push_back("send returned");
    EXPECT_EQ(trace, (std::vector<std::string>{"outer got start (null) ", "inner got inner (null) ", "outer done",
                                               "send returned"}));
}

TEST_F(FacadeTest, RemovalAndRegistrationDuringDeliveryAreSafe) {
    auto first = mvc::Mediator::withMediatorName<RecordingMediator>("first");
    auto second = mvc::Mediator::withMediatorName<RecordingMediator>("second");
    first->interests = second->interests = {"n"};
    auto late = mvc::Mediator::withMediatorName<RecordingMediator>("late");
    late->interests = {"n"};
    first->onHandle = [&](const Notification&) {
        Facade::getInstance()->removeMediator("second");
        Facade::getInstance()->removeMediator("first");
        Facade::getInstance()->registerMediator(late);
    };
    facade->registerMediator(first);
    facade->registerMediator(second);
    first.reset();
    facade->sendNotification("n");
    EXPECT_EQ(trace, (std::vector<std::string>{"first got n (null) "}));
    facade->sendNotification("n");
    EXPECT_EQ(trace.back(), "late got n (null) ");
}

TEST_F(FacadeTest, ObserversAreRemovedByNameAndContext) {
    int a = 0, b = 0;
    int contextA, contextB;
    facade->view().registerObserver("n", {[&](const Notification&) { ++a; }, &contextA});
    facade->view().registerObserver("n", {[&](const Notification&) { ++b; }, &contextB});
    facade->sendNotification("n");
    facade->view().removeObserver("n", &contextA);
    facade->sendNotification("n");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

class AppFacade : public Facade {};

TEST(FacadeInstance, GetInstanceAnswersTheInstalledSubclass) {
    Facade::resetInstance();
    Facade::installInstanceClass([] { return std::make_shared<AppFacade>(); });
    auto instance = Facade::getInstance();
    EXPECT_TRUE(fnd::isKindOf<AppFacade>(instance));
    EXPECT_EQ(Facade::getInstance(), instance);
    Facade::resetInstance();
}

}  // namespace
