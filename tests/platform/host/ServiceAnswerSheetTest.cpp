#include <gtest/gtest.h>

#include "platform/host/ServiceAnswerSheet.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

class ServiceAnswerSheetTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        services::ShareService::shared().reset();
        window = std::make_shared<ui::Window>();
        window->setRootViewController(std::make_shared<ui::ViewController>());
        window->makeKeyAndVisible();
        driver.settle();
        host::askThePersonForServiceAnswers();
    }
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(ServiceAnswerSheetTest, ThePersonAnswersAnAuthorisationWithSuccessOrCancel) {
    int code = -1;
    services::ShareService::shared().authorize(
        "qq", nullptr, [&](const services::ServiceResponse& response) { code = response.responseCode; });
    driver.settle();
    EXPECT_EQ(code, -1) << "nothing answers before the person does";
    ASSERT_TRUE(driver.tapAlertButton("成功"));
    driver.settle();
    EXPECT_EQ(code, 200);

    services::ShareService::shared().authorize(
        "qq", nullptr, [&](const services::ServiceResponse& response) { code = response.responseCode; });
    driver.settle();
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    driver.settle();
    EXPECT_EQ(code, 5052);
}

}  // namespace
