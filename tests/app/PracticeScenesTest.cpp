// The scenes of "Main" that the question practice and its neighbours are
// opened by: each is made as its own class (the class is linked and
// registered), which a wrong class name or a missing library would break.
#include <gtest/gtest.h>

#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestEnvironment.h"

namespace {

class PracticeScenesTest : public qd::test::PlatformTest {};

TEST_F(PracticeScenesTest, EachSceneIsMadeAsItsClass) {
    struct Scene {
        const char* identifier;
        const char* className;
    } scenes[] = {
        {"YVXingCeLianXiViewController", "YVXingCeLianXiViewController"},
        {"YVXingCeCeShiViewController", "YVXingCeCeShiViewController"},
        {"stoayboardId_Note", "YVNotesViewController"},
        {"stoayboardId_collect", "YVCollectViewController"},
        {"YVKaoDianJiangJieDetailViewController", "YVKaoDianJiangJieDetailViewController"},
        {"YVFuXiJiangjieViewController", "YVFuXiJiangjieViewController"},
        {"YVMoNiKaoShiViewController", "YVMoNiKaoShiViewController"},
        {"YVKaoShiDetailViewController", "YVKaoShiDetailViewController"},
    };
    auto storyboard = ui::Storyboard::storyboardWithName("Main");
    for (const auto& scene : scenes) {
        auto screen = storyboard->instantiateViewControllerWithIdentifier(scene.identifier);
        ASSERT_TRUE(screen) << scene.identifier;
        EXPECT_EQ(screen->className(), scene.className) << scene.identifier;
    }
}

}  // namespace
