// The favourite-folder chooser on its own: the folders it offers and the
// one picked, the new-folder panel, what filing sends and how its reply
// ends, and the analytics pages.
#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "shell/YVCellChooseTableViewCell.h"
#include "tests/practice/toolbar/StudyRecordScreenTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;
using Kind = YVStudyRecordOpener::Kind;

// Fixture for the folder chooser pushed over the shared opener: it opens the chooser with its list
// fetched and reads back what the screen draws, so the tests check the rows and the marks a user
// would see rather than the chooser's model.
class FolderChooserScreenTest : public qd::test::StudyRecordScreenTest {
protected:
    // The chooser over the opener, its folder list arrived.
    std::shared_ptr<YVCollectViewController> openChooser(const std::function<void(YVCollectViewController&)>& setUp) {
        // If the push fails, the null pointer is returned without waiting, and each caller's
        // ASSERT_TRUE reports it; EXPECT_TRUE is used below because an ASSERT cannot sit in a
        // function that returns a value.
        auto chooser = push<YVCollectViewController>("stoayboardId_collect", setUp);
        if (chooser) {
            // Waits for the chooser's folder-list request to end, so the rows read next come from
            // the reply.
            EXPECT_TRUE(waitFor(networkIdle));
        }
        // One further step lets the work queued by the reply run before the caller reads the
        // table.
        driver.step(1);
        return chooser;
    }
    std::shared_ptr<YVCollectViewController> openForQuestion(const std::string& id) {
        return openChooser([&](YVCollectViewController& c) {
            setSlot(c, Kind::Lianxi);
            c.setTyp("0");
            c.setQuestionId(id);
            c.setModuleId("1");
            // The callback writes into the same opener->calls list as the opener's own reloads, so
            // a test can check their order with one comparison.
            c.setCallabck([this] { opener->calls.push_back("callback"); });
        });
    }
    // The rows as drawn: their names, the picked one marked "*".
    static std::vector<std::string> rows(const YVCollectViewController& chooser) {
        std::vector<std::string> names;
        // Walks section 0 row by row through the table's own data source, the way the screen
        // builds its cells.
        auto table = chooser.table.lock();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<YVCellChooseTableViewCell>(table->cellForRowAtIndexPath({row, 0}));
            // A row whose cell is not a YVCellChooseTableViewCell is left out of the names.
            if (!cell) continue;
            // The pick is read from the drawn check image, not from the chooser's model, so a row
            // counts as picked only if it is shown that way.
            const bool picked =
                cell->img.lock()->image() == ui::Image::imageNamed(YVCellChooseTableViewCell::kChosenImage);
            names.push_back(cell->nameLbel.lock()->text() + (picked ? "*" : ""));
        }
        return names;
    }
    void tapRow(YVCollectViewController& chooser, long row) {
        ASSERT_TRUE(driver.tap(chooser.table.lock()->cellForRowAtIndexPath({row, 0})));
        // The step lets the chooser redraw the marks after the tap.
        driver.step(1);
    }
    std::shared_ptr<ui::TextField> nameField(const YVCollectViewController& chooser) {
        return chooser.newcollTF.lock();
    }
    static bool panelShown(const YVCollectViewController& chooser) {
        return !chooser.newcollect_view.lock()->isHidden();
    }
    void typeName(YVCollectViewController& chooser, const std::string& name) {
        // Opens the panel first, then types through the driver, so the field's input checks run;
        // tests that call setText skip those checks.
        chooser.newcollect_controlClick();
        ASSERT_TRUE(nameField(chooser)->becomeFirstResponder());
        ASSERT_TRUE(driver.typeText(name));
    }
};

TEST_F(FolderChooserScreenTest, OffersTheDefaultFolderPickedThenTheUsersOwn) {
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title, "收藏");
    // The sample server's list holds "真题易错" and "待整理"; "默认" always leads and is picked on opening.
    EXPECT_EQ(rows(*chooser), (std::vector<std::string>{"默认*", "真题易错", "待整理"}));
    EXPECT_FALSE(panelShown(*chooser));
    // Row 2 is "待整理"; the mark moves to it and leaves "默认".
    tapRow(*chooser, 2);
    EXPECT_EQ(rows(*chooser), (std::vector<std::string>{"默认", "真题易错", "待整理*"}));
}

TEST_F(FolderChooserScreenTest, AFailedOrRefusedListLeavesTheDefaultAndWhatDataHeld) {
    const std::string id = questionId();
    // With no reply at all, only "默认" is listed.
    server().setNextReply("favorite/listFavo", serverDown());
    auto failed = openForQuestion(id);
    ASSERT_TRUE(failed);
    EXPECT_EQ(rows(*failed), std::vector<std::string>{"默认*"});
    // A failed list read shows no message.
    EXPECT_EQ(status(), "");

    // A reply with a refusing respCode still lists the folders its data holds, after "默认".
    server().setNextReply(
        "favorite/listFavo",
        SampleReply::withBody(fnd::Dictionary{
            {"respCode", "3001"},
            {"respDesc", "查询失败"},
            {"data", fnd::Value::array({fnd::Value(fnd::Dictionary{{"id", "88"}, {"name", "旧收藏"}})})}}));
    auto refused = openForQuestion(id);
    ASSERT_TRUE(refused);
    EXPECT_EQ(rows(*refused), (std::vector<std::string>{"默认*", "旧收藏"}));
}

// --- filing

struct FilingCase {
    const char* name;
    const char* typ;
    // Row 0 is "默认", so the first case files in the default folder.
    long row;  // the folder picked
    const char* idKey;
    // Sent with typ "0" a question goes by questionId and never carries resolveId; with typ "1" a
    // lesson goes by resolveId alone.
    const char* otherKey;  // must be absent
};

// Lets gtest name a failing case by its name rather than by its bytes.
void PrintTo(const FilingCase& c, std::ostream* os) { *os << c.name; }

const FilingCase kFilings[] = {
    {"questionInTheDefaultFolder", "0", 0, "questionId", "resolveId"},
    {"questionInOwnFolder", "0", 1, "questionId", "resolveId"},
    {"lessonInOwnFolder", "1", 2, "resolveId", "questionId"},
};

class FolderChooserFilingTest : public FolderChooserScreenTest, public testing::WithParamInterface<FilingCase> {};

TEST_P(FolderChooserFilingTest, FilesInThePickedFolderRefreshesTheOpenerThenCallsBack) {
    const FilingCase& c = GetParam();
    // Lessons use the fixed id "4021"; questions take one from the sample bank.
    const std::string itemId = std::string(c.typ) == "1" ? "4021" : questionId();
    auto chooser = openChooser([&](YVCollectViewController& ch) {
        // A lesson is filed from the Jiexi slot, whose reload carries the extra " 3" expected
        // below.
        setSlot(ch, std::string(c.typ) == "1" ? Kind::Jiexi : Kind::Lianxi);
        ch.setTyp(c.typ);
        ch.setQuestionId(itemId);
        ch.setModuleId("5");
        ch.setCallabck([this] { opener->calls.push_back("callback"); });
    });
    ASSERT_TRUE(chooser);
    tapRow(*chooser, c.row);
    // The folder id is read from the chooser's own list at the tapped row, so the test does not
    // fix any id.
    const std::string folderId = chooser->folders().array().at(static_cast<std::size_t>(c.row))["id"].stringValue();
    ASSERT_TRUE(driver.tapText("确定"));
    // A filing the server takes pops the chooser back to the opener.
    ASSERT_TRUE(runUntil([&] { return top() == opener; }));

    fnd::Value sent = lastRequestData("remember/addOrCancelReme");
    EXPECT_EQ(sent["typ"].stringValue(), c.typ);
    EXPECT_EQ(sent[c.idKey].stringValue(), itemId);
    EXPECT_TRUE(sent[c.otherKey].isNil());
    EXPECT_EQ(sent["moduleId"].stringValue(), "5");
    EXPECT_EQ(sent["favoriteId"].stringValue(), folderId);
    const std::string refresh =
        std::string(c.typ) == "1" ? "loadOneQuestion " + itemId + " 3" : "loadOneQuestion " + itemId;
    // The opener reloads the item before the callback runs.
    EXPECT_EQ(opener->calls, (std::vector<std::string>{refresh, "callback"})) << "the opener first";
    EXPECT_EQ(status(), "") << "filing shows no message of its own";
    // The opener is told the new favourite's id from the answer before it reads the item again.
    ASSERT_EQ(opener->changes.size(), 1u);
    EXPECT_EQ(opener->changes[0].kind, YVStudyRecordChange::Kind::Filed);
    // Lesson favourites are kept in the study records under "lesson:" followed by the id;
    // questions under the bare id.
    const std::string key = std::string(c.typ) == "1" ? "lesson:" + itemId : itemId;
    EXPECT_EQ(opener->changes[0].id, studyRecords()["favourites"][key]["id"].stringValue());
}

INSTANTIATE_TEST_SUITE_P(Items, FolderChooserFilingTest, testing::ValuesIn(kFilings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderChooserScreenTest, ARefusedFilingKeepsTheChooserAndCancelFilesNothing) {
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    // The refusal says the question is a favourite already, so the opener's empty star was out of
    // date.
    server().setNextReply("remember/addOrCancelReme", refusal("2005", "该题已收藏"));
    chooser->bottom_ok();
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(1);
    EXPECT_EQ(status(), "该题已收藏");
    // A refused filing keeps the chooser open, so the user can pick again or cancel.
    EXPECT_EQ(top(), chooser);
    // The refusal shows the opener's star was stale: it reads the question again, and runs no callback.
    EXPECT_EQ(opener->calls, std::vector<std::string>{"loadOneQuestion " + chooser->questionId});

    // 取消 only pops: the count stays at the one refused filing.
    ASSERT_TRUE(driver.tapText("取消"));
    driver.step(1);
    EXPECT_EQ(top(), opener);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 1u);
}

// A list fetched again keeps the picked folder by its id wherever it now
// stands, and falls back to "默认" when it is gone (never past the end, nor
// onto the folder that took its place).
TEST_F(FolderChooserScreenTest, AListFetchedAgainKeepsThePickedFolderOrFallsBackToTheDefault) {
    struct Case {
        const char* what;
        // The one folder of the list fetched again: its row in the first list.
        std::size_t kept;
        std::vector<std::string> rows;
        // Whether the filing goes to the picked folder (else to "默认").
        bool toThePick;
    };
    // The first list is 默认, 真题易错, 待整理, with 待整理 picked. Case one keeps only 真题易错: the pick is
    // gone, so 默认 is marked and filed in. Case two keeps only 待整理, now at row 1 rather than row 2:
    // the mark follows it there by id.
    const Case cases[] = {
        {"the picked folder gone", 1, {"默认*", "真题易错"}, false},
        {"a folder before it gone", 2, {"默认", "待整理*"}, true},
    };
    // Each case opens the chooser on its own question of the two taken from the bank.
    const fnd::Value questions = bankQuestions(2);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.what);
        auto chooser = openForQuestion(questions.at(n)["questionId"].stringValue());
        ASSERT_TRUE(chooser);
        tapRow(*chooser, 2);
        const std::string picked = chooser->folders().pickedId();
        // Copied before the list fetched again replaces the chooser's folders.
        const fnd::Value kept = chooser->folders().array().at(c.kept);
        server().setNextReply("favorite/listFavo",
                              SampleReply::withBody(fnd::Dictionary{{"data", fnd::Value::array({kept})}}));
        // A new name per case, so each ok() makes a folder; the list read after the folder is made
        // gets the one-folder reply set above.
        nameField(*chooser)->setText("申论素材" + std::to_string(n));
        chooser->ok();
        ASSERT_TRUE(waitFor(networkIdle));
        driver.step(1);
        EXPECT_EQ(rows(*chooser), c.rows);

        chooser->bottom_ok();
        ASSERT_TRUE(runUntil([&] { return top() == opener; }));
        // The filing sends the picked id only where the pick survived the new list.
        EXPECT_EQ(lastRequestData("remember/addOrCancelReme")["favoriteId"].stringValue(), c.toThePick ? picked : "");
    }
}

// The list read after a first folder was made lands late, after a second
// folder was made, read and picked: the second folder stays listed and
// picked, and 确定 files in it.
TEST_F(FolderChooserScreenTest, ALateReadingNeverTakesAwayAFolderMadeSinceNorThePick) {
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    const std::size_t reads = requestCount("favorite/listFavo");
    // Holds the list reply that follows the first folder's creation, so it can be let go later.
    holdNextReplies(server(), "favorite/listFavo", {SampleReply::slow(0)});
    nameField(*chooser)->setText("甲夹");
    chooser->ok();
    // Waits until the server has the held read, so the second folder is made after it.
    ASSERT_TRUE(serverReaches([&] { return requestCount("favorite/listFavo") == reads + 1; }));

    // The second folder's own list read is not held: it arrives with both new folders listed.
    nameField(*chooser)->setText("乙夹");
    chooser->ok();
    ASSERT_TRUE(runUntil([&] {
        return rows(*chooser) == std::vector<std::string>{"默认*", "真题易错", "待整理", "甲夹", "乙夹"};
    }));
    tapRow(*chooser, 4);
    const std::string second = chooser->folders().pickedId();
    // The stale list, read before 乙夹 existed, lands now; the rows and the pick must not change.
    ASSERT_EQ(releaseHeld(server(), "favorite/listFavo"), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(1);
    EXPECT_EQ(rows(*chooser), (std::vector<std::string>{"默认", "真题易错", "待整理", "甲夹", "乙夹*"}));

    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(runUntil([&] { return top() == opener; }));
    EXPECT_EQ(lastRequestData("remember/addOrCancelReme")["favoriteId"].stringValue(), second);
}

TEST_F(FolderChooserScreenTest, ASecondTapWhileARequestIsOutSendsNothing) {
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    // The slow reply keeps the creation out long enough that the second ok() comes while it is in
    // flight.
    server().setNextReply("favorite/addFavo", SampleReply::slow(1.0));
    typeName(*chooser, "申论素材");
    chooser->ok();
    chooser->ok();
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("favorite/addFavo"), 1u);

    // Same for the filing: the second bottom_ok() comes while the first request is still out.
    server().setNextReply("remember/addOrCancelReme", SampleReply::slow(1.0));
    chooser->bottom_ok();
    chooser->bottom_ok();
    ASSERT_TRUE(runUntil([&] { return top() == opener; }));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 1u);
    // One reload and one callback, so the second tap ran nothing.
    EXPECT_EQ(opener->calls, (std::vector<std::string>{"loadOneQuestion " + chooser->questionId, "callback"}));
}

// --- the new-folder panel

struct NameCase {
    const char* name;
    // Set with setText before typing, so it skips the input checks.
    std::string before;  // already in the field
    // Typed through the driver as one insertion, which is taken or refused whole.
    std::string typed;   // one insertion
    const char* language;
    std::string field;  // what the field holds afterwards
    const char* message;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Fifteen characters plus "题" make sixteen, taken; sixteen plus "集" would be seventeen, refused
// with the field left as it was; a paste of twenty into an empty field is refused whole; an emoji
// keyboard or one without a language refuses any key.
const NameCase kNames[] = {
    {"theSixteenthUnit", "言语理解与表达常考实词辨析易错", "题", "zh-Hans", "言语理解与表达常考实词辨析易错题", ""},
    {"aSeventeenth", "言语理解与表达常考实词辨析易错题", "集", "zh-Hans", "言语理解与表达常考实词辨析易错题",
     "文件夹名字最多可输入16位！"},
    {"aPasteOfTwenty", "", "言语理解与表达常考实词辨析易错题汇总集合", "zh-Hans", "", "文件夹名字最多可输入16位！"},
    {"emojiKeyboard", "真题", "错", "emoji", "真题", "暂不支持表情输入"},
    {"keyboardWithoutLanguage", "真题", "错", "", "真题", "暂不支持表情输入"},
};

class FolderNameTest : public FolderChooserScreenTest, public testing::WithParamInterface<NameCase> {};

TEST_P(FolderNameTest, TheNameTakesAtMostSixteenUnitsAndNoEmojiKeyboard) {
    const NameCase& c = GetParam();
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    auto field = nameField(*chooser);
    field->setText(c.before);
    // Set before typing so the keyboard's language is what the field's check sees.
    field->primaryLanguage = c.language;
    typeName(*chooser, c.typed);
    EXPECT_EQ(field->text(), c.field);
    EXPECT_EQ(status(), c.message);
    // A refused insertion also ends editing; a taken one keeps the keyboard up.
    EXPECT_EQ(field->isFirstResponder(), *c.message == '\0') << "a refusal closes the keyboard";
}

INSTANTIATE_TEST_SUITE_P(Names, FolderNameTest, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderChooserScreenTest, ABlankNameIsNotSentAndARefusalKeepsThePanelOpen) {
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    // Spaces alone and emoji alone both count as blank; the emoji are taken out of the field
    // before the check.
    for (const char* blank : {"   ", "😀😀"}) {
        SCOPED_TRACE(blank);
        chooser->newcollect_controlClick();
        nameField(*chooser)->setText(blank);
        chooser->ok();
        EXPECT_EQ(status(), "请输入收藏夹名字！");
        EXPECT_EQ(nameField(*chooser)->text(), fnd::text::removingEmoji(blank));
    }
    // No blank name ever reached the server.
    EXPECT_EQ(requestCount("favorite/addFavo"), 0u);

    // The server refuses a name it already lists; the panel stays open for another try.
    nameField(*chooser)->setText("真题易错");
    chooser->ok();
    // The creation shows this status while its request is out.
    EXPECT_EQ(status(), "文件夹创建中...");
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(1);
    EXPECT_EQ(status(), "收藏夹已存在");
    EXPECT_TRUE(panelShown(*chooser));

    // With no reply, ok() sends the same name again and fails with 请求异常; the panel still stays.
    server().setNextReply("favorite/addFavo", serverDown());
    chooser->ok();
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(1);
    EXPECT_EQ(status(), "请求异常");
    EXPECT_TRUE(panelShown(*chooser));

    // A new name is taken: the panel closes and the list is fetched again, with the old pick kept.
    nameField(*chooser)->setText("言语理解易错题");
    chooser->ok();
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(1);
    EXPECT_FALSE(panelShown(*chooser));
    EXPECT_EQ(rows(*chooser), (std::vector<std::string>{"默认*", "真题易错", "待整理", "言语理解易错题"}))
        << "fetched again, the pick kept";
}

TEST_F(FolderChooserScreenTest, ThePanelRisesOverTheKeyboardAndComesBack) {
    auto chooser = openForQuestion(questionId());
    ASSERT_TRUE(chooser);
    auto box = chooser->collectView.lock();
    const double height = chooser->view()->bounds().height();
    // At rest the panel's top sits at kPanelTop.
    EXPECT_EQ(box->frame().origin.y, YVCollectViewController::kPanelTop);
    typeName(*chooser, "申论");
    driver.step(1);
    // While typing, the panel is lifted so that its bottom sits 216 + 50 above the bottom of the
    // view.
    EXPECT_EQ(box->frame().origin.y, height - (box->frame().height() + 216 + 50));
    // Ends editing without closing the panel; it drops back to kPanelTop.
    chooser->coll_controlClick();
    driver.step(1);
    EXPECT_FALSE(nameField(*chooser)->isFirstResponder());
    EXPECT_EQ(box->frame().origin.y, YVCollectViewController::kPanelTop);
    EXPECT_TRUE(panelShown(*chooser)) << "closing the keyboard leaves the panel";
    // Only cancel() hides the panel.
    chooser->cancel();
    EXPECT_FALSE(panelShown(*chooser));
}

// --- analytics

TEST_F(FolderChooserScreenTest, StartsTheOpenersPageAndEndsAllSixOnLeaving) {
    // Each opener's slot begins its own page; FuxiNote and no slot at all begin none.
    const std::pair<std::optional<Kind>, const char*> cases[] = {{Kind::Lianxi, "excercise_Collect"},
                                                                 {Kind::Chengji, "ExamReport_Collect"},
                                                                 {Kind::Jiexi, "Resolution_Collect"},
                                                                 {Kind::Ceshi, "test_Collect"},
                                                                 {Kind::Kaoshi, "Exam_Collect"},
                                                                 {Kind::FuxiNote, ""},
                                                                 {std::nullopt, ""}};
    auto& analytics = services::AnalyticsService::shared();
    for (const auto& [kind, page] : cases) {
        SCOPED_TRACE(page);
        // Cleared per case, so each case counts only the calls of its own chooser.
        analytics.reset();
        auto chooser = openChooser([&](YVCollectViewController& c) {
            if (kind) setSlot(c, *kind);
            // Every case sets isKaoShi, so the page depends on the slot alone.
            c.setIsKaoShi(true);
        });
        ASSERT_TRUE(chooser);
        auto begun = analytics.callsNamed("beginLogPageView");
        // An empty page name means no page is begun.
        ASSERT_EQ(begun.size(), *page ? 1u : 0u);
        if (*page) {
            EXPECT_EQ(begun[0].arguments["page"].stringValue(), page);
        }
        // Leaving ends every name in kPageNames, whichever was begun; a set is compared, so one
        // end per name is enough.
        chooser->bottom_cancel();
        driver.step(1);
        std::set<std::string> ended;
        for (const auto& call : analytics.callsNamed("endLogPageView"))
            ended.insert(call.arguments["page"].stringValue());
        EXPECT_EQ(ended, std::set<std::string>(std::begin(YVCollectViewController::kPageNames),
                                               std::end(YVCollectViewController::kPageNames)));
    }
}

}  // namespace
