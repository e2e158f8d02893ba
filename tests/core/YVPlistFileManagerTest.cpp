// The saved-paper stores: integer matching of ids, the reorder rules as
// tables, reads of stores never written, and durability: a pick that has
// returned survives a kill -9 of the process the moment after.
#include "core/YVPlistFileManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/foundation/Format.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using M = YVPlistFileManager;

fnd::Value entry(const fnd::Value& id, const fnd::Value& value) {
    return fnd::Value(fnd::Dictionary{{id.stringValue(), value}});
}
fnd::Value answer(int question, const std::string& choice) {
    return entry(fnd::Value(question), fnd::Value(fnd::Dictionary{{"questionId", question}, {"userChoice", choice}}));
}

// "7:3=B,4=A|2:1=C" — subjects in order, each with its answers in order.
std::string describe(const fnd::Value& store) {
    std::string text;
    for (const auto& subject : store.array()) {
        const auto& [id, answers] = *subject.dictionary().begin();
        if (!text.empty()) text += "|";
        text += id + ":";
        bool first = true;
        for (const auto& item : answers.array()) {
            const auto& [question, record] = *item.dictionary().begin();
            text += (first ? "" : ",") + question + "=" + record["userChoice"].stringValue();
            first = false;
        }
    }
    return text;
}

std::string ids(const fnd::Value& store) {
    std::string text;
    for (const auto& item : store.array()) {
        const auto& [id, value] = *item.dictionary().begin();
        text += (text.empty() ? "" : ",") + id + "=" + value.stringValue();
    }
    return text;
}

class YVPlistFileManagerTest : public qd::test::PlatformTest {};

TEST_F(YVPlistFileManagerTest, AnswersReplaceTheirQuestionAndTheSubjectMovesToTheFront) {
    struct Step {
        int subject;
        int question;
        const char* choice;
        const char* after;
    };
    const Step steps[] = {
        {7, 3, "A", "7:3=A"},
        {7, 3, "B", "7:3=B"},  // the later answer, at the end of subject 7
        {7, 4, "C", "7:3=B,4=C"},
        {7, 3, "D", "7:4=C,3=D"},
        {1, 1, "A", "7:4=C,3=D|1:1=A"},
        {2, 1, "B", "7:4=C,3=D|1:1=A|2:1=B"},
        {1, 2, "C", "1:1=A,2=C|7:4=C,3=D|2:1=B"},
    };
    for (const auto& step : steps) {
        M::kaoshiPlistFileWrite(answer(step.question, step.choice), fnd::Value(step.subject));
        EXPECT_EQ(describe(M::kaoshiPlistFileRead()), step.after);
    }
}

TEST_F(YVPlistFileManagerTest, IdsMatchByIntegerValueExceptInTheNewsStore) {
    M::kaoshiPlistFileWrite(answer(3, "A"), fnd::Value("12"));
    M::kaoshiPlistFileWrite(answer(3, "B"), fnd::Value(12));
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "12:3=B");
    M::removeKaoshiPlistofSubjectId(fnd::Value(12));
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "");

    M::kaoshiTimeWrite(entry(fnd::Value("5"), fnd::Value("600")));
    M::kaoshiTimeWrite(entry(fnd::Value(6), fnd::Value("300")));
    M::kaoshiTimeWrite(entry(fnd::Value(5), fnd::Value("590")));  // moves to the end
    EXPECT_EQ(ids(M::kaoshiTimeRead()), "6=300,5=590");
    M::kaoshiTimeRemove(fnd::Value("6"));
    EXPECT_EQ(ids(M::kaoshiTimeRead()), "5=590");

    M::kaoshiStartTime(entry(fnd::Value(5), fnd::Value(1700000000)));
    M::kaoshiStartTimeRemove(fnd::Value(9));  // not stored: unchanged
    EXPECT_EQ(ids(M::kaoshiStartTimeRead()), "5=1700000000");

    M::zixunPlistWrite(entry(fnd::Value("01"), fnd::Value("a")));
    M::zixunPlistWrite(entry(fnd::Value("1"), fnd::Value("b")));   // another text: appended
    M::zixunPlistWrite(entry(fnd::Value("01"), fnd::Value("c")));  // same text: replaced in place
    EXPECT_EQ(ids(M::zixunPlistRead()), "01=c,1=b");
}

// Two accounts on one device: each sees only its own unfinished papers, a
// logout keeps them for the owner's return, and an entry written before
// entries had owners is offered to nobody. The file keeps its shape: one
// array of one-entry dictionaries per store.
TEST_F(YVPlistFileManagerTest, EachAccountSeesOnlyItsOwnUnfinishedPapers) {
    auto& defaults = fnd::UserDefaults::standard();
    auto as = [&](const fnd::Value& user) { defaults.setObject(user, "UserID"); };
    // An entry of an older build, keyed by subject alone.
    defaults.setObject(*fnd::archivedDataWithRootObject(
                           fnd::Value(fnd::Array{entry(fnd::Value(31001), fnd::Value(fnd::Array{answer(9, "Z")}))})),
                       M::kKaoshiPlist);

    as("10001");
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "") << "the older entry is nobody's";
    M::kaoshiPlistFileWrite(answer(1, "A"), fnd::Value("31001"));
    M::kaoshiTimeWrite(entry(fnd::Value("31001"), fnd::Value("7000")));
    M::kaoshiStartTime(entry(fnd::Value("31001"), fnd::Value(1700000000)));
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "31001:1=A");

    as(fnd::Value());  // logged out
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "");
    EXPECT_EQ(ids(M::kaoshiTimeRead()), "");

    as(10002);
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "");
    EXPECT_EQ(ids(M::kaoshiTimeRead()), "");
    EXPECT_EQ(ids(M::kaoshiStartTimeRead()), "");
    M::kaoshiPlistFileWrite(answer(2, "B"), fnd::Value(31001));
    M::kaoshiTimeWrite(entry(fnd::Value(31001), fnd::Value("6500")));
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "31001:2=B");
    M::removeKaoshiPlistofSubjectId(fnd::Value(31001));
    M::kaoshiTimeRemove(fnd::Value(31001));
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "");

    as(10001);  // A again (the id as a number now): everything as A left it
    EXPECT_EQ(describe(M::kaoshiPlistFileRead()), "31001:1=A");
    EXPECT_EQ(ids(M::kaoshiTimeRead()), "31001=7000");
    EXPECT_EQ(ids(M::kaoshiStartTimeRead()), "31001=1700000000");

    fnd::Value stored = fnd::unarchiveObjectWithData(defaults.dataForKey(M::kKaoshiPlist));
    ASSERT_TRUE(stored.isArray());
    for (const auto& element : stored.array()) {
        ASSERT_TRUE(element.isDictionary());
        EXPECT_EQ(element.dictionary().size(), 1u);
        EXPECT_TRUE(element.dictionary().begin()->second.isArray());
    }
    EXPECT_EQ(describe(stored), "31001:9=Z|31001@10001:1=A");
}

TEST_F(YVPlistFileManagerTest, StoresNeverWrittenReadAsNothing) {
    EXPECT_TRUE(M::kaoshiPlistFileRead().isNil());
    EXPECT_TRUE(M::kaoshiTimeRead().isNil());
    EXPECT_TRUE(M::kaoshiStartTimeRead().isNil());
    EXPECT_TRUE(M::zixunPlistRead().isNil());
    M::removeKaoshiPlistofSubjectId(fnd::Value(1));
    EXPECT_TRUE(M::kaoshiPlistFileRead().isArray());  // rewritten, empty
}

// The home the picking child works in (the parent's).
constexpr const char* kPickerHomeVariable = "QD_PICKER_HOME";

// Run only as the child: makes 200 picks, telling each as it returns, then
// waits to be killed.
TEST(YVPlistFileManagerPicker, DISABLED_PicksUntilKilled) {
    const char* home = std::getenv(kPickerHomeVariable);
    if (!home) GTEST_SKIP() << "run by YVPlistFileManagerTest only";
    alarm(60);  // never outlives a parent that failed to kill it
    fnd::sandbox::setHome(home);
    fnd::UserDefaults::resetStandard();
    for (int question = 1; question <= 200; ++question) {
        M::kaoshiPlistFileWrite(answer(question, "B"), fnd::Value(42));
        if (::write(qd::test::kChildReportsDescriptor, &question, sizeof question) != sizeof question) ::_exit(3);
    }
    ::pause();
    ::_exit(0);
}

TEST_F(YVPlistFileManagerTest, EveryPickThatReturnedSurvivesAKillNineTheMomentAfter) {
    int progress[2];
    ASSERT_EQ(::pipe2(progress, O_CLOEXEC), 0);
    auto child = qd::test::ChildCase::start("YVPlistFileManagerPicker.DISABLED_PicksUntilKilled",
                                            {std::string(kPickerHomeVariable) + "=" + home().string()}, progress[1]);
    ::close(progress[1]);
    ASSERT_TRUE(child.started()) << "the child did not start";
    std::mt19937 random(std::random_device{}());
    int killAfter = std::uniform_int_distribution<int>(5, 150)(random);
    int returned = 0, question = 0;
    while (returned < killAfter && ::read(progress[0], &question, sizeof question) == sizeof question)
        returned = question;
    ::kill(child.pid(), SIGKILL);
    qd::test::ChildRun ended = child.finish();
    while (::read(progress[0], &question, sizeof question) == sizeof question) returned = question;
    ::close(progress[0]);

    fnd::UserDefaults::resetStandard();  // read the file again, as a restart does
    fnd::Value store = M::kaoshiPlistFileRead();
    ASSERT_TRUE(store.isArray()) << "killed after " << returned << "\n" << ended.output;
    std::size_t kept = store.array().front().dictionary().begin()->second.count();
    EXPECT_GE(kept, static_cast<std::size_t>(returned)) << "killed after pick " << killAfter;
}

}  // namespace
