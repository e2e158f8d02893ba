/*
 * Checks that storyboards and nibs read from JSON descriptions build screens with their
 * properties, views, outlets, actions, segues and prototype cells, and that a bad description
 * fails with an InterfaceError naming the file and the offending key or identifier. The test
 * classes are registered under string names so descriptions can refer to them in "class", and each
 * one's static outlets function declares the outlet and action names a description may wire to its
 * members. Tests that write their own descriptions point the resources at a folder under home()
 * and clear the storyboard cache before each load, so every case reads the file just written.
 */
#include "platform/ui/Storyboard.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/Button.h"
#include "platform/ui/CellTemplates.h"
#include "platform/ui/Driver.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {

// A plain, non-view object a scene can hold; the login test checks that its "label" outlet points
// to the same label as the screen's titleLabel outlet.
class StoryHelper : public fnd::Object {
public:
    std::weak_ptr<ui::Label> label;
    static void outlets(ui::OutletTable<StoryHelper>& table) { table.outlet("label", &StoryHelper::label); }
};

// The class of the help scene's prototype cell; awakened counts awakeFromNib calls, and the test
// expects exactly one for each cell made.
class StoryCell : public ui::View {
public:
    std::weak_ptr<ui::Label> label;
    int awakened = 0;
    void awakeFromNib() override { ++awakened; }
    static void outlets(ui::OutletTable<StoryCell>& table) { table.outlet("label", &StoryCell::label); }
};

// The login scene's controller, which records what the storyboard wired and which segues ran. It
// is also a TextFieldDelegate so the description can make it the name field's delegate.
class StoryLoginScreen : public RecordingScreen, public ui::TextFieldDelegate {
public:
    std::weak_ptr<ui::TextField> nameTF;
    std::weak_ptr<ui::Label> titleLabel;
    // A collection outlet, held as a vector of owning pointers while single outlets are weak; the
    // description must give it a list of ids, since one bare id is refused and named by the
    // outlet's key.
    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::weak_ptr<StoryHelper> helper;
    std::vector<fnd::ObjectPtr> loginSenders;
    std::vector<std::string> segues;
    std::shared_ptr<ui::ViewController> lastDestination;
    // The title's frame as the description set it, captured before viewDidLoad overwrites it.
    ui::Rect titleFrameBeforeCode;

    void viewDidLoad() override {
        RecordingScreen::viewDidLoad();
        // Outlets are already connected when viewDidLoad runs: the test sees the described frame
        // (20, 20, 280, 30) here, then the code's (10, 10, 100, 20).
        titleFrameBeforeCode = titleLabel.lock()->frame();
        titleLabel.lock()->setFrame({10, 10, 100, 20});
    }
    // The action wired as "login:"; the trailing colon means it takes the sending button, which
    // the test expects to be the first of buttons.
    void login(const std::shared_ptr<ui::Button>& sender) { loginSenders.push_back(sender); }
    // Records each segue's identifier and destination so the test can match the destination
    // against the pushed top screen or the presented one.
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr&) override {
        segues.push_back(segue->identifier());
        lastDestination = segue->destinationViewController();
    }

    // Each outlet and action call returns the table, so the whole declaration chains; only the
    // names given here may appear under "outlets" and "actions" in a description.
    static void outlets(ui::OutletTable<StoryLoginScreen>& table) {
        table.outlet("nameTF", &StoryLoginScreen::nameTF)
            .outlet("titleLabel", &StoryLoginScreen::titleLabel)
            .outlet("buttons", &StoryLoginScreen::buttons)
            .outlet("helper", &StoryLoginScreen::helper)
            .action("login:", &StoryLoginScreen::login);
    }
};

// The owner a StoryCard nib connects to; "close" has no colon, so that action takes no sender.
class StoryCardOwner : public fnd::Object {
public:
    std::weak_ptr<ui::View> card;
    int closed = 0;
    void close() { ++closed; }
    static void outlets(ui::OutletTable<StoryCardOwner>& table) {
        table.outlet("card", &StoryCardOwner::card).action("close", &StoryCardOwner::close);
    }
};

// Has no code of its own; a screen made in code takes its view from the nib named after its class,
// whose root view carries tag 5.
class StoryNibScreen : public ui::ViewController {};

}  // namespace qd::test

// Registration sits outside the namespace; the quoted names are what descriptions write in
// "class". RecordingScreen is registered too because the descriptions these tests write use it.
QD_REGISTER_UI_CLASS_AS(qd::test::StoryHelper, "StoryHelper");
QD_REGISTER_UI_CLASS_AS(qd::test::StoryCell, "StoryCell");
QD_REGISTER_UI_CLASS_AS(qd::test::StoryLoginScreen, "StoryLoginScreen");
QD_REGISTER_UI_CLASS_AS(qd::test::StoryCardOwner, "StoryCardOwner");
QD_REGISTER_UI_CLASS_AS(qd::test::StoryNibScreen, "StoryNibScreen");
QD_REGISTER_UI_CLASS_AS(qd::test::RecordingScreen, "RecordingScreen");

namespace qd::test {
namespace {

class StoryboardTest : public ScreenTest {
protected:
    // The login scene shown in a window under its navigation controller.
    std::shared_ptr<StoryLoginScreen> showLogin() {
        // storyboardWithName hands back the same object for the same name, which the first test
        // relies on when comparing login->storyboard() with a fresh lookup.
        auto initial = ui::Storyboard::storyboardWithName("Screens")->instantiateInitialViewController();
        navigation = std::dynamic_pointer_cast<ui::NavigationController>(initial);
        window = showInWindow(initial);
        // Yields null if the top screen is not a StoryLoginScreen; callers assert on it before
        // use.
        return std::dynamic_pointer_cast<StoryLoginScreen>(navigation->topViewController());
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(StoryboardTest, ScenesComeWithTheirControllerPropertiesViewsAndOutlets) {
    auto login = showLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->storyboard(), ui::Storyboard::storyboardWithName("Screens"));
    EXPECT_EQ(login->title, "登录");
    EXPECT_TRUE(login->navigationItem()->hidesBackButton);
    EXPECT_EQ(login->edgesForExtendedLayout, ui::RectEdge::None);
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), ui::Color::rgb255(35, 172, 196));

    auto name = login->nameTF.lock();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->placeholder(), "请输入手机号码/邮箱");
    EXPECT_EQ(name->borderStyle(), ui::TextBorderStyle::RoundedRect);
    EXPECT_EQ(name->tag, 7);
    // Compared through the TextFieldDelegate base, because with two bases the delegate pointer
    // addresses that base's subobject, not login.get() itself.
    EXPECT_EQ(name->delegate.lock().get(), static_cast<ui::TextFieldDelegate*>(login.get()));
    ASSERT_EQ(login->buttons.size(), 2u);
    EXPECT_EQ(login->buttons[0]->titleForState(ui::ControlState::Highlighted), "登录中");
    EXPECT_EQ(login->buttons[1]->currentTitle(), "注册");
    // A plain object of the scene lives with the screen and has its own outlets.
    ASSERT_TRUE(login->helper.lock());
    EXPECT_EQ(login->helper.lock()->label.lock(), login->titleLabel.lock());
    // The description's frame came first; the screen's code had the last word.
    EXPECT_EQ(login->titleFrameBeforeCode, ui::Rect(20, 20, 280, 30));
    EXPECT_EQ(login->titleLabel.lock()->frame(), ui::Rect(10, 10, 100, 20));
    // The order shows the screen joins its parent before its view loads, and the view loads before
    // either appearance call.
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"screen.willMoveToParent", "screen.didMoveToParent", "screen.viewDidLoad",
                                        "screen.viewWillAppear", "screen.viewDidAppear"}));
}

TEST_F(StoryboardTest, ActionsAndSeguesAreWiredToRealTaps) {
    auto login = showLogin();
    // tapText finds the control by its visible title and sends it a real tap, so this goes through
    // the action wired by the description.
    EXPECT_TRUE(driver.tapText("登录"));
    ASSERT_EQ(login->loginSenders.size(), 1u);
    EXPECT_EQ(login->loginSenders[0], login->buttons[0]);

    EXPECT_TRUE(driver.tapText("注册"));
    // The segue is attached to the register button, so the tap alone ran prepareForSegue with
    // "regist" and pushed its destination.
    EXPECT_EQ(login->segues, std::vector<std::string>{"regist"});
    EXPECT_EQ(navigation->topViewController(), login->lastDestination);
    EXPECT_EQ(navigation->topViewController()->title, "注册");

    // The pop and settle put the login screen back on top before the next segue starts from it.
    navigation->popViewControllerAnimated(false);
    driver.settle();
    // "help" is a modal segue, so its destination ends up as the login screen's presented
    // controller rather than on the navigation stack.
    login->performSegueWithIdentifier("help", nullptr);
    driver.settle();
    EXPECT_EQ(login->presentedViewController(), login->lastDestination);
    EXPECT_TRUE(driver.viewWithText("帮助页"));

    // An unknown segue is logged and does nothing.
    login->performSegueWithIdentifier("nowhere", nullptr);
    driver.settle();
    // The unknown identifier never reached prepareForSegue: the recorded list still holds only the
    // two earlier segues.
    EXPECT_EQ(login->segues, (std::vector<std::string>{"regist", "help"}));
}

TEST_F(StoryboardTest, PrototypeCellsAreKeptForTheTableAndMadeWithTheirOutlets) {
    auto help = ui::Storyboard::storyboardWithName("Screens")->instantiateViewControllerWithIdentifier("help");
    // The help scene's table is the second subview of its view; at() throws if the view has fewer
    // subviews.
    auto list = help->view()->subviews().at(1);
    auto templates = ui::CellTemplates::of(*list);
    ASSERT_TRUE(templates);
    EXPECT_TRUE(templates->hasPrototype("Cell"));
    auto cell = std::dynamic_pointer_cast<StoryCell>(templates->makeCell("Cell"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->awakened, 1);
    EXPECT_EQ(cell->label.lock(), cell->subviews().at(0));
    // Each makeCell builds a new cell from the prototype instead of handing back an earlier one.
    EXPECT_NE(templates->makeCell("Cell"), cell);
    // An identifier with no prototype gives null instead of throwing.
    EXPECT_FALSE(templates->makeCell("Other"));
}

TEST_F(StoryboardTest, NibsConnectTheirOwnerAndGiveTheirTopLevelObjectsInOrder) {
    auto owner = std::make_shared<StoryCardOwner>();
    // Loading connects the owner's outlets and actions and returns the top-level objects in
    // description order: the card view first, then a label.
    auto objects = ui::Nib::loadNibNamed("StoryCard", owner);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(owner->card.lock(), objects[0]);
    EXPECT_EQ(objects[1]->className(), "Label");
    auto close = std::dynamic_pointer_cast<ui::Button>(owner->card.lock()->subviews().at(0));
    // Sending the event straight to the close button runs the owner's close action wired by the
    // nib.
    close->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(owner->closed, 1);

    // A screen made in code takes its view from the nib named after its class.
    EXPECT_EQ(std::make_shared<StoryNibScreen>()->view()->tag, 5);
}

TEST_F(StoryboardTest, AnUnknownSceneIdentifierFailsLoudly) {
    auto storyboard = ui::Storyboard::storyboardWithName("Screens");
    try {
        // An identifier with no scene throws an InterfaceError naming both the storyboard file and
        // the identifier.
        storyboard->instantiateViewControllerWithIdentifier("YVNoSuchScreen");
        FAIL() << "no error";
    } catch (const ui::InterfaceError& error) {
        EXPECT_EQ(error.file(), "Screens.json");
        EXPECT_EQ(error.name(), "YVNoSuchScreen");
    }
    // A storyboard with no file fails at lookup, not later at instantiation.
    EXPECT_THROW(ui::Storyboard::storyboardWithName("Missing"), ui::InterfaceError);
}

// One broken description; when json holds %S, extra is spliced in there, and name is the key or
// identifier the error must report.
struct BadCase {
    const char* what;
    const char* json;  // %S = the scene's extra keys
    const char* extra;
    const char* name;  // the name the error must give
};

// A valid scene "s" with a label "title" and a button "go", plus a second scene "t"; %S sits just
// after the view, so extra adds keys to scene "s" only.
constexpr const char* kScene =
    R"({"scenes": [{"id": "s", "class": "StoryLoginScreen", "view": {"class": "View", "subviews": [)"
    R"({"class": "Label", "id": "title"}, {"class": "Button", "id": "go"}]}%S}, {"id": "t", "class": "RecordingScreen"}]})";

// The culprit depends on the fault: an outlet to a label where a text field is declared names the
// outlet ("nameTF"), while an action from a non-control names the view's id ("title").
const BadCase kBadCases[] = {
    {"unknown scene class", R"({"scenes": [{"id": "s", "class": "NoSuchScreen"}]})", "", "NoSuchScreen"},
    {"scene class that is a view", R"({"scenes": [{"id": "s", "class": "Label"}]})", "", "Label"},
    {"unknown view class", R"({"scenes": [{"id": "s", "class": "RecordingScreen", "view": {"class": "NoSuchView"}}]})",
     "", "NoSuchView"},
    {"unknown property",
     R"({"scenes": [{"id": "s", "class": "RecordingScreen", "view": {"class": "Label", "colour": "#FFFFFF"}}]})", "",
     "colour"},
    {"unknown outlet", kScene, R"(, "outlets": {"noSuchOutlet": "title"})", "noSuchOutlet"},
    {"outlet to an unknown id", kScene, R"(, "outlets": {"titleLabel": "ghost"})", "ghost"},
    {"outlet of another class", kScene, R"(, "outlets": {"nameTF": "title"})", "nameTF"},
    {"collection given one id", kScene, R"(, "outlets": {"buttons": "go"})", "buttons"},
    {"unknown action", kScene, R"(, "actions": [{"from": "go", "selector": "noSuchAction:"}])", "noSuchAction:"},
    {"action from a label", kScene, R"(, "actions": [{"from": "title", "selector": "login:"}])", "title"},
    {"unknown event", kScene, R"(, "actions": [{"from": "go", "event": "touchUpSomewhere", "selector": "login:"}])",
     "touchUpSomewhere"},
    {"unknown segue destination", kScene, R"(, "segues": [{"id": "x", "destination": "nowhere"}])", "nowhere"},
    {"unknown initial scene", R"({"initialScene": "first", "scenes": []})", "", "first"},
};

// These faults surface when the storyboard loads: storyboardWithName itself must throw, before any
// scene is instantiated.
TEST_F(StoryboardTest, ABadDescriptionFailsAtLoadNamingTheFileAndTheCulprit) {
    auto folder = home() / "resources";
    std::filesystem::create_directories(folder / "storyboards");
    useResources(folder);
    for (const auto& bad : kBadCases) {
        std::string json = bad.json;
        // Only the first %S is replaced; cases without it leave the JSON as written.
        if (auto at = json.find("%S"); at != std::string::npos) json.replace(at, 2, bad.extra);
        std::ofstream(folder / "storyboards" / "Bad.json") << json;
        // Drops any storyboard kept under a name, so the lookup below reads the Bad.json just
        // written.
        ui::Storyboard::clearCache();
        try {
            ui::Storyboard::storyboardWithName("Bad");
            ADD_FAILURE() << bad.what << ": loaded";
        } catch (const ui::InterfaceError& error) {
            EXPECT_EQ(error.file(), "Bad.json") << bad.what;
            EXPECT_EQ(error.name(), bad.name) << bad.what << ": " << error.what();
            // Besides file(), the message text itself must name the file.
            EXPECT_NE(std::string(error.what()).find(std::string("Bad.json")), std::string::npos) << bad.what;
        }
    }
}

struct RangeCase {
    const char* view;  // the view's class and one numeric key
    const char* key;
};

// Numbers a field cannot hold are refused, never converted (a conversion out
// of range is undefined behaviour).
const RangeCase kOutOfRange[] = {
    {R"("class": "View", "tag": 1e300)", "tag"},
    {R"("class": "View", "tag": -1e19)", "tag"},
    {R"("class": "View", "autoresizingMask": 1e33)", "autoresizingMask"},
    {R"("class": "View", "autoresizingMask": -1)", "autoresizingMask"},
    {R"("class": "View", "autoresizingMask": 64)", "autoresizingMask"},
    {R"("class": "Label", "numberOfLines": -3)", "numberOfLines"},
    {R"("class": "Label", "numberOfLines": 3e9)", "numberOfLines"},
    {R"("class": "PageControl", "numberOfPages": 1e300)", "numberOfPages"},
};

// Range faults may surface at load, at instantiation or while the view is built, so all three
// steps sit inside the try.
TEST_F(StoryboardTest, NumbersOutsideTheirFieldsRangeAreRefused) {
    auto folder = home() / "resources";
    std::filesystem::create_directories(folder / "storyboards");
    useResources(folder);
    for (const auto& bad : kOutOfRange) {
        std::ofstream(folder / "storyboards" / "Bad.json")
            << R"({"scenes": [{"id": "s", "class": "RecordingScreen", "view": {)" << bad.view << "}}]}";
        ui::Storyboard::clearCache();
        try {
            auto screen = ui::Storyboard::storyboardWithName("Bad")->instantiateViewControllerWithIdentifier("s");
            // Builds the scene's view, where the view's numeric keys are applied.
            screen->view();
            ADD_FAILURE() << bad.view << ": loaded";
        } catch (const ui::InterfaceError& error) {
            EXPECT_EQ(error.name(), bad.key) << error.what();
        }
    }
    std::ofstream(folder / "storyboards" / "Good.json")
        << R"({"scenes": [{"id": "s", "class": "RecordingScreen", "view": {"class": "View", "tag": 7.9, "autoresizingMask": 63}}]})";
    auto view = ui::Storyboard::storyboardWithName("Good")->instantiateViewControllerWithIdentifier("s")->view();
    EXPECT_EQ(view->tag, 7);
    EXPECT_EQ(view->autoresizingMask, 63u);
}

// A storyboard written as <name>.json plus a folder of parts reads as one:
// scenes of every file, segues and stacks across files, one initial scene.
TEST_F(StoryboardTest, AStoryboardSplitIntoFilesReadsAsOne) {
    // A split storyboard is Split.json beside a Split folder of part files.
    auto folder = home() / "resources" / "storyboards";
    std::filesystem::create_directories(folder / "Split");
    useResources(home() / "resources");
    // The navigation stack here names "first", a scene that only a.json defines, so stacks resolve
    // across files.
    std::ofstream(folder / "Split.json")
        << R"({"initialScene": "nav", "scenes": [{"id": "nav", "class": "NavigationController", "viewControllers": ["first"]}]})";
    std::ofstream(folder / "Split" / "a.json")
        << R"({"scenes": [{"id": "first", "class": "RecordingScreen", "view": {"class": "View", "subviews": [)"
           R"({"class": "Button", "id": "go"}]}, "segues": [{"id": "on", "kind": "push", "destination": "second", "from": "go"}]}]})";
    std::ofstream(folder / "Split" / "b.json") << R"({"scenes": [{"id": "second", "class": "RecordingScreen"}]})";
    // A file that is not .json in the folder does not stop the load.
    std::ofstream(folder / "Split" / "notes.txt") << "not a part";

    EXPECT_TRUE(ui::Storyboard::exists("Split"));
    auto storyboard = ui::Storyboard::storyboardWithName("Split");
    auto navigation =
        std::dynamic_pointer_cast<ui::NavigationController>(storyboard->instantiateInitialViewController());
    ASSERT_TRUE(navigation);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->viewControllers()[0]->className(), "RecordingScreen");
    EXPECT_TRUE(storyboard->instantiateViewControllerWithIdentifier("second"));

    // A folder alone is a storyboard too.
    std::filesystem::create_directories(folder / "OnlyParts");
    // OnlyParts has no top-level OnlyParts.json, only a part in its folder.
    std::ofstream(folder / "OnlyParts" / "x.json") << R"({"scenes": [{"id": "x", "class": "RecordingScreen"}]})";
    EXPECT_TRUE(ui::Storyboard::exists("OnlyParts"));
    EXPECT_TRUE(ui::Storyboard::storyboardWithName("OnlyParts")->instantiateViewControllerWithIdentifier("x"));
    EXPECT_FALSE(ui::Storyboard::exists("Nowhere"));
}

// One bad second part; file is the file the error must name, written relative to the storyboards
// folder.
struct SplitFault {
    const char* what;
    const char* part;  // the second part's JSON; the first holds the scene "a" and the initial scene
    const char* file;  // the file the error names
    const char* name;
};

// Faults inside one part name that part ("Parts/2.json"), while a segue to a scene no part defines
// is named against "Parts.json", even though no file of that name is written.
const SplitFault kSplitFaults[] = {
    {"a scene identifier in two files", R"({"scenes": [{"id": "a", "class": "RecordingScreen"}]})", "Parts/2.json",
     "a"},
    {"a second initial scene", R"({"initialScene": "b", "scenes": [{"id": "b", "class": "RecordingScreen"}]})",
     "Parts/2.json", "b"},
    {"a segue to a scene of no file",
     R"({"scenes": [{"id": "b", "class": "RecordingScreen", "segues": [{"id": "s", "destination": "ghost"}]}]})",
     "Parts.json", "ghost"},
    {"a bad class in a part", R"({"scenes": [{"id": "b", "class": "NoSuchScreen"}]})", "Parts/2.json", "NoSuchScreen"},
};

TEST_F(StoryboardTest, AFaultInOnePartNamesThatFile) {
    auto folder = home() / "resources" / "storyboards";
    std::filesystem::create_directories(folder / "Parts");
    useResources(home() / "resources");
    // Part 1 is written once and keeps scene "a" and the initial scene, so a second "a" or a
    // second initial scene in part 2 clashes with it.
    std::ofstream(folder / "Parts" / "1.json")
        << R"({"initialScene": "a", "scenes": [{"id": "a", "class": "RecordingScreen"}]})";
    for (const auto& fault : kSplitFaults) {
        std::ofstream(folder / "Parts" / "2.json") << fault.part;
        ui::Storyboard::clearCache();
        try {
            ui::Storyboard::storyboardWithName("Parts");
            ADD_FAILURE() << fault.what << ": loaded";
        } catch (const ui::InterfaceError& error) {
            EXPECT_EQ(error.file(), fault.file) << fault.what << ": " << error.what();
            EXPECT_EQ(error.name(), fault.name) << fault.what << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace qd::test
