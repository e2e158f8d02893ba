// Controls that carry the record they stand for: one set-up hook run once
// whichever way a control is made, one action serving a row of controls by
// reading the record back from the sender, payloads released with their
// control, and the single-choice row from its nib.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"
#include "shell/QXUButton.h"
#include "shell/QXUControl.h"
#include "shell/QXUTextField.h"
#include "shell/YVButton.h"
#include "shell/YVCellChooseTableViewCell.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Adds an _init that counts its calls and records the control's width at that moment, for the
// three control bases below.
template <class Base>
class Counting : public Base {
public:
    using Base::Base;
    void _init() override {
        ++inits;
        // The set-up sees the control already made, frame included.
        widthAtInit = this->frame().size.width;
    }
    int inits = 0;
    // Stays -1 until _init runs, so reading 80 shows the call came after the frame was set.
    double widthAtInit = -1;
};

class CountingControl : public Counting<QXUControl> {
public:
    using Counting::Counting;
};
class CountingButton : public Counting<QXUButton> {
public:
    using Counting::Counting;
};
class CountingTextField : public Counting<QXUTextField> {
public:
    using Counting::Counting;
};

}  // namespace

// Registered for the interface-description test, which expects the nib's objects to be these
// counting subclasses.
QD_REGISTER_INIT_CLASS(CountingControl);
QD_REGISTER_INIT_CLASS(CountingButton);
QD_REGISTER_INIT_CLASS(CountingTextField);

namespace {

class ControlsWithPayloadsTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Saved so TearDown can restore it after useTestResources changes it.
        original_ = fnd::Bundle::main().resourcesPath();
    }
    void TearDown() override {
        fnd::Bundle::main().setResourcesPath(original_);
        // Clearing the nib cache keeps descriptions read from the test resources out of later
        // tests.
        ui::Nib::clearCache();
        PlatformTest::TearDown();
    }
    void useTestResources() {
        fnd::Bundle::main().setResourcesPath(std::filesystem::path(QD_SOURCE_DIR) / "tests/shell/resources");
        // Cleared again after the switch so that a description cached from the previous path is
        // not reused.
        ui::Nib::clearCache();
    }
    // The nib's controls by id.
    std::map<std::string, fnd::ObjectPtr> controlsFromNib() {
        useTestResources();
        // Instantiated with no owner; only the objects keyed by their id in the description are
        // returned.
        auto nib = ui::interface::instantiate(*ui::Nib::description("ControlsWithPayloads"), nullptr);
        return nib.objectsById;
    }

private:
    std::filesystem::path original_;
};

// One way of making a control, named for the failure message.
struct Made {
    const char* how;
    std::function<int(double& width)> make;  // _init count of a new control; width at its _init
};

template <class T>
int initsOf(const std::shared_ptr<T>& control, double& width) {
    // Writes the width seen at _init back through the reference and returns the _init count.
    width = control->widthAtInit;
    return control->inits;
}

TEST_F(ControlsWithPayloadsTest, EveryWayOfMakingAControlRunsItsSetUpOnce) {
    const ui::Rect frame{{0, 0}, {80, 30}};
    const Made cases[] = {
        {"control init", [](double& w) { return initsOf(QXUControl::make<CountingControl>(), w); }},
        {"control frame", [&](double& w) { return initsOf(QXUControl::makeWithFrame<CountingControl>(frame), w); }},
        {"button init", [](double& w) { return initsOf(QXUButton::make<CountingButton>(), w); }},
        {"button frame", [&](double& w) { return initsOf(QXUButton::makeWithFrame<CountingButton>(frame), w); }},
        {"button type",
         [](double& w) { return initsOf(QXUButton::buttonWithType<CountingButton>(ui::ButtonType::System), w); }},
        {"field init", [](double& w) { return initsOf(QXUTextField::make<CountingTextField>(), w); }},
        {"field frame", [&](double& w) { return initsOf(QXUTextField::makeWithFrame<CountingTextField>(frame), w); }},
    };
    // Each route must call _init exactly once: plain make, with a frame, or by button type.
    for (const auto& made : cases) {
        double width = -1;
        EXPECT_EQ(made.make(width), 1) << made.how;
    }
    double width = -1;
    // A fresh control, so the width check does not depend on the loop's cases.
    initsOf(QXUControl::makeWithFrame<CountingControl>(frame), width);
    EXPECT_EQ(width, 80) << "the frame is set before the set-up runs";
}

TEST_F(ControlsWithPayloadsTest, ControlsFromAnInterfaceDescriptionRunTheirSetUpOnceAndKeepItsProperties) {
    auto objects = controlsFromNib();
    auto control = std::dynamic_pointer_cast<CountingControl>(objects["control"]);
    auto button = std::dynamic_pointer_cast<CountingButton>(objects["button"]);
    auto field = std::dynamic_pointer_cast<CountingTextField>(objects["field"]);
    ASSERT_TRUE(control && button && field);
    EXPECT_EQ(control->inits, 1);
    EXPECT_EQ(button->inits, 1);
    EXPECT_EQ(field->inits, 1);
    // The title and placeholder come from the description and survive _init.
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), "选择");
    EXPECT_EQ(field->placeholder(), "昵称");
    // A button made by type is set up exactly like one from the description.
    EXPECT_EQ(QXUButton::buttonWithType<CountingButton>(ui::ButtonType::Custom)->inits, button->inits);
}

// A screen whose one action serves a row of controls.
class RowScreen : public fnd::Object {
public:
    std::vector<fnd::Value> tapped;
    void pick(const fnd::ObjectPtr& sender) {
        // Reads the payload back from whichever control type sent the action. The five results
        // expected below show that each sender in the row matched one of the casts.
        if (auto control = std::dynamic_pointer_cast<QXUControl>(sender)) tapped.push_back(control->userObject);
        if (auto button = std::dynamic_pointer_cast<QXUButton>(sender)) tapped.push_back(button->userObject);
        if (auto button = std::dynamic_pointer_cast<YVButton>(sender)) tapped.push_back(button->dic);
    }
};

TEST_F(ControlsWithPayloadsTest, OneActionReadsEachTappedControlsRecordAndNilWhereNoneWasSet) {
    auto screen = std::make_shared<RowScreen>();
    std::vector<std::shared_ptr<ui::Control>> row;
    for (const char* id : {"11", "12"}) {
        auto button = QXUButton::make();
        button->userObject = fnd::Value(fnd::Dictionary{{"videoId", id}});
        row.push_back(button);
    }
    auto vote = QXUControl::make();
    // A plain string payload, next to the dictionaries, shows that userObject takes any value.
    vote->userObject = fnd::Value("comment-7");
    row.push_back(vote);
    auto category = std::make_shared<YVButton>();
    category->dic = fnd::Value(fnd::Dictionary{{"score", 86}});
    row.push_back(category);
    row.push_back(QXUButton::make());  // nothing hung on it
    for (const auto& control : row) control->addTarget(screen, &RowScreen::pick, ui::ControlEvent::TouchUpInside);

    // Sent in row order, so tapped lines up index for index with row.
    for (const auto& control : row) control->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);

    ASSERT_EQ(screen->tapped.size(), 5u);
    EXPECT_EQ(screen->tapped[0]["videoId"].stringValue(), "11");
    EXPECT_EQ(screen->tapped[1]["videoId"].stringValue(), "12");
    EXPECT_EQ(screen->tapped[2].stringValue(), "comment-7");
    EXPECT_EQ(screen->tapped[3]["score"].integerValue(), 86);
    // A control never given a payload reports a nil value.
    EXPECT_TRUE(screen->tapped[4].isNil());
}

TEST_F(ControlsWithPayloadsTest, PayloadsGoWithTheirControl) {
    auto record = std::make_shared<fnd::Object>();
    auto category = std::make_shared<fnd::Object>();
    std::weak_ptr<fnd::Object> weakRecord = record, weakCategory = category;
    {
        auto button = QXUButton::make();
        auto control = QXUControl::make();
        auto yvButton = std::make_shared<YVButton>();
        button->userObject = fnd::Value(record);
        control->userObject = fnd::Value(record);
        yvButton->detail = category;
        // Dropping the local references leaves the controls as the only owners.
        record.reset();
        category.reset();
        EXPECT_FALSE(weakRecord.expired()) << "the controls hold their payload";
        EXPECT_EQ(yvButton->detail, weakCategory.lock());
    }
    // Leaving the block destroys the controls, and with them the last references to both payloads.
    EXPECT_TRUE(weakRecord.expired());
    EXPECT_TRUE(weakCategory.expired());
}

TEST_F(ControlsWithPayloadsTest, TheChoiceRowComesFromItsNibWithEveryOutlet) {
    auto cell = YVCellChooseTableViewCell::loadFromNib();
    ASSERT_NE(cell, nullptr);
    // The outlets are weak, so each lock succeeding shows that the nib wired it and the cell's
    // views still hold it.
    EXPECT_TRUE(cell->img.lock() && cell->nameLbel.lock() && cell->line.lock() && cell->bgButton.lock() &&
                cell->openImg.lock());
    // The row height comes from the nib.
    EXPECT_EQ(cell->frame().size.height, 44);
    // Both marks the screens set are shipped.
    for (const char* mark : {YVCellChooseTableViewCell::kChosenImage, YVCellChooseTableViewCell::kUnchosenImage}) {
        EXPECT_NE(ui::Image::imageNamed(mark), nullptr) << mark;
    }
}

TEST_F(ControlsWithPayloadsTest, AChoiceListDequeuesRowsFromTheNib) {
    auto table = std::make_shared<ui::TableView>(ui::Rect{{0, 0}, {320, 300}});
    // Registering under an identifier lets the table build a new row from the nib when it has none
    // to reuse.
    table->registerNib(YVCellChooseTableViewCell::kNibName, "choose");
    auto first = std::dynamic_pointer_cast<YVCellChooseTableViewCell>(
        table->dequeueReusableCellWithIdentifier("choose", ui::IndexPath{0, 0}));
    ASSERT_NE(first, nullptr);
    // A row dequeued this way has its outlets connected.
    EXPECT_NE(first->nameLbel.lock(), nullptr);
}

}  // namespace
