// The six field editors against the sample server, opened from the profile
// editor's rows: their checks, what one save sends, and the profile seen
// again from the server afterwards, also when that reading lands late.
#include <gtest/gtest.h>

#include "account/YVChoiceListEditorViewController.h"
#include "account/YVJiCengJingYanViewController.h"
#include "account/YVNianLingViewController.h"
#include "account/YVTextFieldEditorViewController.h"
#include "account/YVUserProfileTexts.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationItem.h"
#include "shell/YVCellChooseTableViewCell.h"
#include "tests/account/ProfileTestSupport.h"
#include "tests/support/HeldReplies.h"

namespace {

class ProfileFieldEditorsTest : public qd::test::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        if (HasFatalFailure()) return;
        profile = openProfile();
        ASSERT_TRUE(profile);
    }

    // Changes a field of the stored record, as an earlier reload would have left it.
    void storeField(const std::string& key, fnd::Value value) {
        fnd::Value record = defaults().objectForKey("UserInfo");
        record.mutableDictionary().set(key, std::move(value));
        defaults().setObject(record, "UserInfo");
    }

    template <class T>
    std::shared_ptr<T> openRow(long row) {
        profile->tableView_didSelectRowAtIndexPath(profile->table.lock(), ui::IndexPath::forRow(row, 0));
        driver.step(1);
        auto editor = std::dynamic_pointer_cast<T>(top());
        EXPECT_TRUE(editor) << top()->className();
        return editor;
    }

    // Taps "保存" and waits for the save to be answered and the profile to be read again.
    void saveAndReturn() {
        std::size_t saves = requestCount("user/editInfo");
        std::size_t reads = requestCount("user/info");
        ASSERT_TRUE(driver.tapText("保存"));
        ASSERT_TRUE(runUntil([&] { return requestCount("user/editInfo") > saves && top() == profile; }));
        ASSERT_TRUE(runUntil([&] { return requestCount("user/info") > reads && networkIdle(); }));
        driver.step(1);
    }

    // Opens the nickname editor, saves `name` and waits until the save was
    // answered and the profile's reading after it is at the server.
    void saveNickname(const std::string& name) {
        auto editor = openRow<YVNiChengViewController>(1);
        ASSERT_TRUE(editor);
        editor->nametf.lock()->setText(name);
        std::size_t saves = requestCount("user/editInfo");
        std::size_t reads = requestCount("user/info");
        ASSERT_TRUE(driver.tapText("保存"));
        ASSERT_TRUE(runUntil([&] {
            return requestCount("user/editInfo") > saves && top() == profile && requestCount("user/info") > reads;
        }));
    }

    static bool ticked(const std::shared_ptr<YVCellChooseTableViewCell>& cell) {
        auto mark = cell ? cell->img.lock() : nullptr;
        return mark && mark->image() == ui::Image::imageNamed(YVCellChooseTableViewCell::kChosenImage);
    }
    static std::shared_ptr<YVCellChooseTableViewCell> cellAt(const std::weak_ptr<ui::TableView>& table, long row,
                                                             long section = 0) {
        auto strong = table.lock();
        return std::dynamic_pointer_cast<YVCellChooseTableViewCell>(
            strong ? strong->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section)) : nullptr);
    }

    std::shared_ptr<YVUserCenterViewController> profile;
};

TEST_F(ProfileFieldEditorsTest, TheNicknameRefusesA13thCharacterAndEmojiAndSavesWithItsSpaces) {
    auto editor = openRow<YVNiChengViewController>(1);
    ASSERT_TRUE(editor);
    auto field = editor->nametf.lock();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "小考");
    EXPECT_TRUE(field->isFirstResponder());

    typeInto(editor->nametf, "一二三四五六七八九十一二");
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(driver.typeText("三"));
    EXPECT_EQ(field->text(), "一二三四五六七八九十一二");
    EXPECT_TRUE(showsError("昵称最多可输入12位！"));
    dismissStatus();

    typeInto(editor->nametf, "新");
    driver.typeText("😀");
    EXPECT_EQ(field->text(), "新");
    EXPECT_TRUE(showsError("暂不支持表情输入"));
    EXPECT_FALSE(field->isFirstResponder());
    dismissStatus();

    field->setText("   ");
    ASSERT_TRUE(driver.tapText("保存"));
    EXPECT_TRUE(showsError("输入内容不能为空"));
    EXPECT_EQ(requestCount("user/editInfo"), 0u);
    dismissStatus();

    field->setText(" 新😀名 ");  // pasted
    saveAndReturn();
    EXPECT_EQ(lastRequestData("user/editInfo"), fnd::json::parse(R"({"nickname": " 新名 "})"));
    EXPECT_EQ(rowValue(profile, 1), " 新名 ");
}

// The reading after a save lands once a newer save was answered: it must not
// put the older name back on the row, into the editor, or by 保存 on the server.
TEST_F(ProfileFieldEditorsTest, ALateReadingLeavesTheNewerNicknameOnTheRowInTheEditorAndInItsSave) {
    qd::test::holdNextReplies(server(), "user/info", {qd::test::SampleReply::slow(0)});
    saveNickname("名字甲");
    // The first save's reading is held; the editor opens on what that save left.
    auto editor = openRow<YVNiChengViewController>(1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->nametf.lock()->text(), "名字甲");
    navigation()->popViewControllerAnimated(false);
    driver.step(1);

    saveNickname("名字乙");
    // The second save's reading is answered; only the first one's is still out.
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
    ASSERT_EQ(rowValue(profile, 1), "名字乙");

    ASSERT_EQ(qd::test::releaseHeld(server(), "user/info"), 1);
    ASSERT_TRUE(runUntil(networkIdle));
    EXPECT_EQ(rowValue(profile, 1), "名字乙");
    EXPECT_EQ(defaults().objectForKey("UserInfo")["nickname"], fnd::Value("名字乙"));
    editor = openRow<YVNiChengViewController>(1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->nametf.lock()->text(), "名字乙");
    saveAndReturn();
    EXPECT_EQ(lastRequestData("user/editInfo"), fnd::json::parse(R"({"nickname": "名字乙"})"));
}

// The candidate goes back before the save is answered: the reading sent as
// the profile showed again is older than the save's answer and is dropped,
// and the row shows the saved name all the same.
TEST_F(ProfileFieldEditorsTest, ASaveAnsweredAfterTheEditorWasLeftShowsOnTheRow) {
    auto editor = openRow<YVGeXinQianMingViewController>(2);
    ASSERT_TRUE(editor);
    editor->nametf.lock()->setText("二次上岸");
    qd::test::holdNextReplies(server(), "user/editInfo", {qd::test::SampleReply::slow(0)});
    qd::test::holdNextReplies(server(), "user/info", {qd::test::SampleReply::slow(0)});
    std::size_t reads = requestCount("user/info");
    ASSERT_TRUE(driver.tapText("保存"));
    ASSERT_TRUE(waitFor([&] { return requestCount("user/editInfo") == 1; }));
    navigation()->popViewControllerAnimated(false);
    editor.reset();
    ASSERT_TRUE(runUntil([&] { return requestCount("user/info") > reads; }));

    ASSERT_EQ(qd::test::releaseHeld(server(), "user/editInfo"), 1);
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
    EXPECT_EQ(rowValue(profile, 2), "二次上岸");
    ASSERT_EQ(qd::test::releaseHeld(server(), "user/info"), 1);
    ASSERT_TRUE(runUntil(networkIdle));
    EXPECT_EQ(rowValue(profile, 2), "二次上岸");
    EXPECT_EQ(defaults().objectForKey("UserInfo")["remark"], fnd::Value("二次上岸"));
}

// A reading sent before a save, landing after its answer, holds the older
// text; when the reading after the save fails, nothing newer would mend it.
TEST_F(ProfileFieldEditorsTest, AReadingSentBeforeASaveIsDroppedThoughTheOneAfterFails) {
    qd::test::holdNextReplies(server(), "user/info", {qd::test::SampleReply::slow(0)});
    std::size_t reads = requestCount("user/info");
    profile->loaduserInfo();
    ASSERT_TRUE(waitFor([&] { return requestCount("user/info") > reads; }));
    qd::test::SampleReply broken;
    broken.status = 500;
    broken.raw = "<html>500</html>";
    server().setNextReply("user/info", broken);
    auto editor = openRow<YVGeXinQianMingViewController>(2);
    ASSERT_TRUE(editor);
    editor->nametf.lock()->setText("二次上岸");
    ASSERT_TRUE(driver.tapText("保存"));
    ASSERT_TRUE(runUntil([&] { return top() == profile && requestCount("user/info") > reads + 1; }));
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));

    ASSERT_EQ(qd::test::releaseHeld(server(), "user/info"), 1);
    ASSERT_TRUE(runUntil(networkIdle));
    EXPECT_EQ(rowValue(profile, 2), "二次上岸");
    EXPECT_EQ(defaults().objectForKey("UserInfo")["remark"], fnd::Value("二次上岸"));
}

// The editor is left with its save out, opened again and saved anew. The
// server takes both in turn and holds the newer; whichever answer lands
// last, the row, the stored record (个人中心, the next start) and the editor
// opened after, with its untouched 保存, keep the newer value.
TEST_F(ProfileFieldEditorsTest, TwoSavesOfAFieldLeaveTheNewerWhicheverIsAnsweredLast) {
    struct Field {
        const char* name;
        long row;
        const char* key;
    } fields[] = {{"昵称", 1, "nickname"}, {"个性签名", 2, "remark"}};
    enum class Order { OlderAnsweredLast, InTurn };
    for (const auto& field : fields) {
        for (Order order : {Order::OlderAnsweredLast, Order::InTurn}) {
            SCOPED_TRACE(std::string(field.name) + (order == Order::InTurn ? ", answered in turn" : ", older last"));
            const std::string older = std::string(field.name) + "甲";
            const std::string newer = std::string(field.name) + "乙";
            auto save = [&](const std::string& value) {
                auto editor = openRow<YVTextFieldEditorViewController>(field.row);
                ASSERT_TRUE(editor);
                editor->nametf.lock()->setText(value);
                const std::size_t saves = requestCount("user/editInfo");
                ASSERT_TRUE(driver.tapText("保存"));
                ASSERT_TRUE(waitFor([&] { return requestCount("user/editInfo") == saves + 1; }));
            };
            std::vector<qd::test::SampleReply> held{qd::test::SampleReply::slow(0)};
            if (order == Order::InTurn) held.push_back(qd::test::SampleReply::slow(0));
            qd::test::holdNextReplies(server(), "user/editInfo", held);

            save(older);
            // Left under its "提交中...", its save still out.
            navigation()->popViewControllerAnimated(false);
            driver.step(1);
            save(newer);
            if (order == Order::InTurn) {
                ASSERT_EQ(qd::test::releaseFirstHeld(server(), "user/editInfo"), 1);
                ASSERT_TRUE(runUntil([&] { return rowValue(profile, field.row) == older; }))
                    << "the older save, answered first, shows until the newer one is";
            }
            ASSERT_EQ(qd::test::releaseHeld(server(), "user/editInfo"), 1);
            ASSERT_TRUE(runUntil([&] { return top() == profile && networkIdle(); }));
            driver.step(1);

            EXPECT_EQ(rowValue(profile, field.row), newer);
            EXPECT_EQ(defaults().objectForKey("UserInfo")[field.key], fnd::Value(newer));
            auto editor = openRow<YVTextFieldEditorViewController>(field.row);
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->nametf.lock()->text(), newer);
            saveAndReturn();
            EXPECT_EQ(lastRequestData("user/editInfo")[field.key], fnd::Value(newer));
        }
    }
}

TEST_F(ProfileFieldEditorsTest, TheSignatureRefusesAPasteThatWouldMake41Characters) {
    auto editor = openRow<YVGeXinQianMingViewController>(2);
    ASSERT_TRUE(editor);
    auto field = editor->nametf.lock();
    field->setText(std::string(30, 'x'));
    EXPECT_FALSE(
        editor->textField_shouldChangeCharactersInRange_replacementString(field, {30, 0}, std::string(11, 'y')));
    EXPECT_TRUE(showsError("个性签名最多可输入40位！"));
    EXPECT_TRUE(
        editor->textField_shouldChangeCharactersInRange_replacementString(field, {30, 0}, std::string(10, 'y')));
}

TEST_F(ProfileFieldEditorsTest, AServerRefusalKeepsTheEditorWithTheServersTextForAnotherSave) {
    auto editor = openRow<YVNiChengViewController>(1);
    ASSERT_TRUE(editor);
    server().setNextReply("user/editInfo", qd::test::SampleReply::withBody(
                                               fnd::json::parse(R"({"respCode": "992", "respDesc": "昵称已被使用"})")));
    ASSERT_TRUE(driver.tapText("保存"));
    ASSERT_TRUE(runUntil([&] { return showsError("昵称已被使用"); }));
    EXPECT_EQ(top(), editor);
    dismissStatus();
    // The refused save is over: the next tap saves again.
    saveAndReturn();
    EXPECT_EQ(requestCount("user/editInfo"), 2u);
}

TEST_F(ProfileFieldEditorsTest, GenderWithoutAChoiceIsRefusedAndATapOnFemaleSends2) {
    storeField("sex", fnd::Value("0"));
    auto editor = openRow<YVXingBieViewController>(3);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->navigationItem()->rightBarButtonItem()->title, "保存");
    EXPECT_FALSE(ticked(cellAt(editor->table, 0)));
    EXPECT_FALSE(ticked(cellAt(editor->table, 1)));
    ASSERT_TRUE(driver.tapText("保存"));
    EXPECT_TRUE(showsError("性别不能为空"));
    dismissStatus();
    ASSERT_TRUE(driver.tap(cellAt(editor->table, 1)));
    driver.step(1);
    EXPECT_TRUE(ticked(cellAt(editor->table, 1)));
    saveAndReturn();
    EXPECT_EQ(lastRequestData("user/editInfo"), fnd::json::parse(R"({"sex": 2})"));
    EXPECT_EQ(rowValue(profile, 3), "女");
}

TEST_F(ProfileFieldEditorsTest, EducationStartsOnTheStoredCodeAndSendsTheTappedOne) {
    auto editor = openRow<YVJiaoYuViewController>(5);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(ticked(cellAt(editor->table, 2)));  // 硕士
    ASSERT_TRUE(driver.tap(cellAt(editor->table, 4)));
    driver.step(1);
    saveAndReturn();
    EXPECT_EQ(lastRequestData("user/editInfo"), fnd::json::parse(R"({"education": 5})"));
    EXPECT_EQ(rowValue(profile, 5), "其他");
}

TEST_F(ProfileFieldEditorsTest, GrassRootsStartsUnfoldedOnTheStoredKindAndSendsItUnchanged) {
    storeField("basicWorkExp", fnd::Value("2"));
    storeField("basicWorkYear", fnd::Value("3"));
    auto editor = openRow<YVJiCengJingYanViewController>(6);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title, "基层经验");
    auto table = editor->table.lock();
    EXPECT_EQ(table->numberOfRowsInSection(1), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(ticked(cellAt(editor->table, 2, 1)));
    saveAndReturn();
    EXPECT_EQ(lastRequestData("user/editInfo"),
              fnd::json::parse(R"({"basicWorkExp": 2, "basicWorkYear": 3, "userId": "10001"})"));
    EXPECT_EQ(rowValue(profile, 6), "西部志愿者|2年以上");
}

TEST_F(ProfileFieldEditorsTest, GrassRootsNeedsAYearOrNone) {
    auto editor = openRow<YVJiCengJingYanViewController>(6);  // the demo record's kind is 0
    ASSERT_TRUE(editor);
    ASSERT_TRUE(driver.tapIdentifier("workKind.3"));  // unfold 大学生村官, pick no year
    driver.step(1);
    EXPECT_EQ(editor->table.lock()->numberOfRowsInSection(2), 3);
    ASSERT_TRUE(driver.tapText("保存"));
    EXPECT_TRUE(showsError("请选择工作经验！"));
    dismissStatus();
    ASSERT_TRUE(driver.tapIdentifier("workKind.3"));  // unfold, then fold again: the year is cleared
    driver.step(1);
    ASSERT_TRUE(driver.tap(cellAt(editor->table, 0, 2)));
    driver.step(1);
    EXPECT_EQ(editor->row, 1);
    ASSERT_TRUE(driver.tapIdentifier("workKind.3"));
    driver.step(1);
    EXPECT_EQ(editor->openSection, 0);
    EXPECT_EQ(editor->row, 0);
    ASSERT_TRUE(driver.tapIdentifier("workKind.6"));  // 无
    driver.step(1);
    saveAndReturn();
    EXPECT_EQ(lastRequestData("user/editInfo"),
              fnd::json::parse(R"({"basicWorkExp": 6, "basicWorkYear": 0, "userId": "10001"})"));
    EXPECT_EQ(rowValue(profile, 6), "无");
}

TEST_F(ProfileFieldEditorsTest, TheAgeStartsOnTheBirthdayAndSavesThePickedDate) {
    storeField("birthday", fnd::Value("1990-05-12"));
    auto editor = openRow<YVNianLingViewController>(4);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title, "年龄");
    auto picker = editor->datepicker.lock();
    ASSERT_TRUE(picker);
    EXPECT_EQ(YVProfileFieldRules::birthdayText(picker->date()), "1990-05-12");
    EXPECT_EQ(editor->age.lock()->text(), YVUserProfileTexts::ageText(fnd::Value("1990"), fnd::Date::now()));
    EXPECT_TRUE(picker->maximumDate && *picker->maximumDate <= fnd::Date::now());

    ASSERT_TRUE(driver.tapIdentifier("DatePicker.year.next"));
    EXPECT_EQ(editor->age.lock()->text(), YVUserProfileTexts::ageText(fnd::Value("1991"), fnd::Date::now()));
    std::size_t reads = requestCount("user/info");
    ASSERT_TRUE(driver.tapText("保存"));
    ASSERT_TRUE(runUntil([&] { return showsSuccess("修改成功"); }));
    ASSERT_TRUE(runUntil([&] { return top() == profile && requestCount("user/info") > reads && networkIdle(); }));
    driver.step(1);
    EXPECT_EQ(lastRequestData("user/editInfo"), fnd::json::parse(R"({"birthday": "1991-05-12"})"));
    EXPECT_EQ(rowValue(profile, 4), YVUserProfileTexts::ageText(fnd::Value("1991"), fnd::Date::now()));
}

TEST_F(ProfileFieldEditorsTest, TheAgeSavingStatusGoesWhenTheReplyComesAfterTheEditorWasLeft) {
    auto editor = openRow<YVNianLingViewController>(4);
    ASSERT_TRUE(editor);
    std::size_t saves = requestCount("user/editInfo");
    server().setNextReply("user/editInfo", qd::test::SampleReply::slow(2));
    ASSERT_TRUE(driver.tapText("保存"));
    ASSERT_EQ(status(), "提交中...");
    ASSERT_TRUE(waitFor([&] { return requestCount("user/editInfo") > saves; }));
    // The screen stays usable under the status: the candidate goes back before the answer.
    navigation()->popViewControllerAnimated(false);
    editor.reset();
    driver.step(1);

    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    drainMainQueue();
    EXPECT_NE(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status) << status();
}

}  // namespace
