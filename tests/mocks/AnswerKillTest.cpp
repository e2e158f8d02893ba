// A kill -9 at any instant loses no answer: a child process (this program
// again, running only the disabled recording case) records the answers of a
// mock pick by pick into a real "QXDS.db" and brings their times up to date,
// telling the parent before and after each call; the parent kills it with
// SIGKILL at a random instant, many times over, and reads the file again as
// the next run would. Every call that had returned is there, the
// one under way at the kill is there whole or not at all, and the file
// passes SQLite's integrity check.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>

#include "core/QXDataBaseProxy.h"
#include "core/WQClient.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr long long kQuestions = 135;
// What the parent tells the recording child: the home it works in, and the subject.
constexpr const char* kHomeVariable = "QD_ANSWER_KILL_HOME";
constexpr const char* kSubjectVariable = "QD_ANSWER_KILL_SUBJECT";

// The child's word to the parent: an operation about to start or just returned.
struct Report {
    char kind;  // 'b' before, 'r' returned
    long long operation;
};

// Operation k of the child: even ones record pick k / 2, odd ones bring its time up to date.
struct Pick {
    long long index;
    std::string choice;
    long long seconds;
};
Pick pickOf(long long operation) {
    long long n = operation / 2;
    return {n % kQuestions, std::to_string((n / kQuestions) % 4), n + 1};
}

// What the answers are after the operations 0..last: index -> (choice, seconds).
using Answers = std::map<long long, std::pair<std::string, long long>>;
Answers afterOperations(long long last) {
    Answers answers;
    for (long long k = 0; k <= last; ++k) {
        Pick pick = pickOf(k);
        if (k % 2 == 0) answers[pick.index] = {pick.choice, 0};
        else answers[pick.index].second = pick.seconds;
    }
    return answers;
}

std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

// A hall proxy as a new run of the application makes it: its own
// connection, nothing in memory.
std::shared_ptr<QXMocksExamHallProxy> freshHall() {
    auto hall = mvc::Proxy::withProxyName<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    WQClient::getInstance()->registerProxy(hall);
    return hall;
}

// The child: records and times answers of the subject until it is killed.
[[noreturn]] void recordUntilKilled(long long subjectId, int reports) {
    alarm(60);  // never outlives a parent that failed to kill it
    auto hall = freshHall();
    hall->setStartExamUnixTime(1797199300, subjectId);
    for (long long k = 0;; ++k) {
        Report before{'b', k};
        (void)!write(reports, &before, sizeof before);
        Pick pick = pickOf(k);
        if (k % 2 == 0) {
            auto answer = std::make_shared<QXMocksUserAnswerViewModel>();
            answer->index = pick.index;
            answer->questionId = 830001 + pick.index;
            answer->userChoice = pick.choice;
            answer->setFunctionType(2);
            if (!hall->setAnswerMapViewModelWithId(subjectId, answer)) _exit(3);
        } else if (!hall->setAnswerTimeWithId(subjectId, pick.index, pick.seconds)) {
            _exit(4);
        }
        Report returned{'r', k};
        (void)!write(reports, &returned, sizeof returned);
    }
}

// Run only as the child, in the parent's home.
TEST(AnswerKillChild, DISABLED_RecordsUntilKilled) {
    const char* home = std::getenv(kHomeVariable);
    const char* subject = std::getenv(kSubjectVariable);
    if (!home || !subject) GTEST_SKIP() << "run by AnswerKillTest only";
    fnd::sandbox::setHome(home);
    fnd::UserDefaults::resetStandard();
    mvc::Facade::resetInstance();
    WQClient::getInstance()->registerProxy(mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy"));
    recordUntilKilled(std::atoll(subject), qd::test::kChildReportsDescriptor);
}

class AnswerKillTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        mvc::Facade::resetInstance();
        WQClient::getInstance()->registerProxy(mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy"));
    }
    void TearDown() override {
        mvc::Facade::resetInstance();
        PlatformTest::TearDown();
    }
};

TEST_F(AnswerKillTest, NoAnswerWhoseCallReturnedIsLostByAKillAtAnyInstant) {
    freshHall();  // makes the tables, as the first run does
    const std::filesystem::path file = fnd::sandbox::documents() / "QXDS.db";
    std::mt19937 random(std::random_device{}());
    constexpr int kRuns = 20;
    int killedInsideACall = 0;
    long long mostOperations = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        const long long subjectId = 41000 + run;
        int pipeEnds[2];
        ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
        auto child = qd::test::ChildCase::start("AnswerKillChild.DISABLED_RecordsUntilKilled",
                                                {std::string(kHomeVariable) + "=" + home().string(),
                                                 std::string(kSubjectVariable) + "=" + std::to_string(subjectId)},
                                                pipeEnds[1]);
        close(pipeEnds[1]);
        ASSERT_TRUE(child.started()) << "the child did not start";

        // Read the child's reports as they come; kill it at a random instant
        // after its first call began.
        long long lastStarted = -1, lastReturned = -1;
        bool reportsEnded = false;
        auto deadline = std::optional<std::chrono::steady_clock::time_point>();
        auto killAfter = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(random));
        auto drain = [&](int timeoutMs) {
            pollfd source{pipeEnds[0], POLLIN, 0};
            if (poll(&source, 1, timeoutMs) <= 0) return false;
            Report reports[256];
            ssize_t got = read(pipeEnds[0], reports, sizeof reports);
            if (got <= 0) {
                reportsEnded = true;
                return false;
            }
            for (ssize_t i = 0; i < got / static_cast<ssize_t>(sizeof(Report)); ++i) {
                if (reports[i].kind == 'b') lastStarted = reports[i].operation;
                else lastReturned = reports[i].operation;
            }
            return true;
        };
        auto started = std::chrono::steady_clock::now();
        while (!reportsEnded && (!deadline || std::chrono::steady_clock::now() < *deadline)) {
            drain(1);
            if (!deadline && lastStarted >= 0) deadline = std::chrono::steady_clock::now() + killAfter;
            if (!deadline && std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) break;
        }
        kill(child.pid(), SIGKILL);
        qd::test::ChildRun ended = child.finish();
        ASSERT_GE(lastStarted, 0) << "the child never began a call:\n" << ended.output;
        ASSERT_TRUE(WIFSIGNALED(ended.status) && WTERMSIG(ended.status) == SIGKILL)
            << "the child failed a call: " << ended.status << "\n"
            << ended.output;
        while (drain(0)) {}
        close(pipeEnds[0]);
        if (lastStarted > lastReturned) ++killedInsideACall;
        mostOperations = std::max(mostOperations, lastReturned + 1);

        // The next run reads the file.
        EXPECT_EQ(integrityOf(file), "ok");
        auto stored = freshHall()->getAnswerMapViewModelWithId(subjectId);
        Answers found;
        if (stored) {
            for (const auto& [index, record] : *stored) found[index] = {record->userChoice, record->doTime()};
        }
        Answers returned = afterOperations(lastReturned);
        Answers withTheOneUnderWay = afterOperations(lastReturned + 1);
        EXPECT_TRUE(found == returned || (lastStarted > lastReturned && found == withTheOneUnderWay))
            << found.size() << " answers found after " << lastReturned + 1 << " returned calls";
        fnd::UserDefaults::resetStandard();
        EXPECT_EQ(fnd::UserDefaults::standard().integerForKey("0+" + std::to_string(subjectId) + "+startExamUnixTime"),
                  1797199300);
    }
    // Kills fell inside calls: most of the child's time is spent in one.
    EXPECT_GT(killedInsideACall, 0);
    RecordProperty("killedInsideACall", killedInsideACall);
    RecordProperty("mostOperations", static_cast<int>(mostOperations));
}

}  // namespace
