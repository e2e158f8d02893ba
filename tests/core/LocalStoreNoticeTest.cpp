// The word to the candidate when a local store could not be read: nothing
// before there is a key window (it waits), then the two-second status over
// it in the words of the store (several: one headline, a line each), letting
// touches through; each store told once a run.
#include "core/LocalStoreNotice.h"

#include <gtest/gtest.h>

#include "core/QXDataBaseProxy.h"
#include "core/WQClient.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/mvc/Facade.h"
#include "platform/security/CredentialStore.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

class LocalStoreNoticeTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        mvc::Facade::resetInstance();
        mocks = mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy");
        WQClient::getInstance()->registerProxy(mocks);
        notice = std::make_shared<LocalStoreNotice>();
        notice->listen();
    }
    void TearDown() override {
        notice.reset();
        if (window) window->setHidden(true);
        mvc::Facade::resetInstance();
        PlatformTest::TearDown();
    }

    static void breakAndSetAside(const std::filesystem::path& file) {
        ASSERT_TRUE(fnd::writeFileAtomically(file, "no database"));
        ASSERT_TRUE(fnd::brokenstores::setAside(file));
    }
    std::vector<std::shared_ptr<ui::ProgressHUD>> statuses() const {
        return window ? ui::ProgressHUD::allHUDsForView(window) : std::vector<std::shared_ptr<ui::ProgressHUD>>{};
    }

    std::shared_ptr<QXDataBaseProxy> mocks;
    std::shared_ptr<LocalStoreNotice> notice;
    std::shared_ptr<ui::Window> window;
};

TEST_F(LocalStoreNoticeTest, EachStoreIsToldOnceByAPassingStatusOverTheKeyWindow) {
    // Set aside before the window is up, as the stores opened at start are.
    breakAndSetAside(mocks->dataBasePath());
    advance(0.1);
    notice->tellUntold();

    window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->makeKeyAndVisible();
    notice->tellUntold();
    auto shown = statuses();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->mode(), ui::ProgressHUD::Mode::Text);
    EXPECT_EQ(shown[0]->labelText(), LocalStoreNotice::kMockStore.headline);
    EXPECT_EQ(shown[0]->detailsLabelText(), LocalStoreNotice::kMockStore.cost);
    EXPECT_FALSE(shown[0]->userInteractionEnabled) << "the candidate carries on under it";
    advance(LocalStoreNotice::kSeconds + 1);
    EXPECT_TRUE(statuses().empty()) << "gone by itself";
    notice->tellUntold();
    EXPECT_TRUE(statuses().empty()) << "told once";

    // Stores set aside later are told as it happens, together.
    const auto defaults = fnd::UserDefaults::standard().file();
    breakAndSetAside(defaults);
    breakAndSetAside(sec::CredentialStore::path());
    breakAndSetAside(mocks->dataBasePath().parent_path() / "other.db");
    breakAndSetAside(mocks->dataBasePath());  // again this run: not told again
    fnd::RunLoop::main().runUntil([&] { return !statuses().empty(); }, 1);
    shown = statuses();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->labelText(), LocalStoreNotice::kSeveralHeadline);
    EXPECT_EQ(shown[0]->detailsLabelText(), std::string(LocalStoreNotice::kDefaults.cost) + "\n" +
                                                LocalStoreNotice::kCredentials.cost + "\n" +
                                                LocalStoreNotice::kOtherStore.cost);
    advance(LocalStoreNotice::kSeconds + 1);
    EXPECT_TRUE(statuses().empty());
}

// The copies count as told once the status has been up its two seconds: a
// run that ends before then (a kill) leaves their marks, and the next run's
// notice tells them when the store opens.
TEST_F(LocalStoreNoticeTest, TheCopiesAreToldOnlyOnceTheStatusHasBeenUpItsTime) {
    window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->makeKeyAndVisible();
    const auto file = mocks->dataBasePath();
    breakAndSetAside(file);
    fnd::RunLoop::main().runUntil([&] { return !statuses().empty(); }, 1);
    ASSERT_EQ(statuses().size(), 1u);
    advance(LocalStoreNotice::kSeconds / 2);
    EXPECT_EQ(qd::test::untoldMarks(file).size(), 1u) << "still due";

    // The run ends now; the next one opens the store and tells it.
    notice.reset();
    advance(LocalStoreNotice::kSeconds);
    EXPECT_EQ(qd::test::untoldMarks(file).size(), 1u);
    fnd::brokenstores::forget();
    notice = std::make_shared<LocalStoreNotice>();
    notice->listen();
    fnd::brokenstores::recallUntold(file);
    fnd::RunLoop::main().runUntil([&] { return !statuses().empty(); }, 1);
    ASSERT_EQ(statuses().size(), 1u);
    EXPECT_EQ(statuses()[0]->labelText(), LocalStoreNotice::kMockStore.headline);
    advance(LocalStoreNotice::kSeconds);
    EXPECT_TRUE(statuses().empty());
    EXPECT_EQ(qd::test::untoldMarks(file), std::vector<std::string>{});
}

}  // namespace
