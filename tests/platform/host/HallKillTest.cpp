// The measure of the exam hall: a candidate answers the 135-question mock
// against the sample server while the application is killed with SIGKILL at
// random instants, some of them inside a pick's database write, and started
// again each time. At the end the candidate hands in, and:
//   - every pick whose tap had returned before a kill is in what the server
//     received; a pick the kill cut off is there old or new, never damaged;
//   - after each start the hall lands on the furthest answered question;
//   - the countdown goes on from a stored time: never from 7200 again, never
//     more than the second in progress given back, never negative.
//
// Each round is two runs of the executable: a look (enter the hall, read the
// question and the countdown it shows, quit) and a sitting (enter, then a
// seeded plan of picks, changed answers, swipes, jumps from the answer sheet,
// background and foreground) that the harness kills. Which picks had returned
// it reads from the script's log ("script line N: tap returned"). A third of
// the kills are aimed inside a pick's write: QD_HOLD_COMMIT holds each commit
// to "QXDS.db" with a marker in the log, and the kill comes on the marker
// that follows a pick's tap.
//
// The suite's run kills three times; QD_KILLS=100 is the full measure
// (ctest label "HallKillTest"); QD_KILL_SEED repeats a run, and the seed is
// printed. With QD_RENDER_SNAPSHOTS=<folder> the looks' pictures and the
// logs of every look and sitting stay in <folder>/hall-kill.
#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

constexpr long kQuestions = 135;
constexpr long kExamSeconds = 7200;
// The plan answers the first three parts: text options, no stem pictures.
constexpr long kPlanned = 75;
// Kills of a run in the suite; QD_KILLS=100 is the full measure.
constexpr int kKillsByDefault = 3;

struct Question {
    int funcType = 2;  // 1 true/false, 2 single choice, 3 multiple choice
    int options = 4;
};

// The full mock's paper as the sample server serves it.
std::vector<Question> paperOfTheServer() {
    const std::string bank = std::string(QD_SOURCE_DIR) + "/tools/sample-server/bank/online-mocks.js";
    const std::string command =
        "node -e \"const m = require('" + bank +
        "'); for (let n = 1; n <= 135; n++) { const q = m.questionElement(n, {subjectTitle: '', pictureUrl: () => "
        "''}); console.log(q.funcType + ' ' + q.questionAnswers.length); }\"";
    std::vector<Question> paper;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        Question question;
        while (std::fscanf(pipe, "%d %d", &question.funcType, &question.options) == 2) paper.push_back(question);
        pclose(pipe);
    }
    return paper;
}

// What a question's answer may be at the end: "" unanswered. A pick cut off
// by a kill leaves two possibilities, the old and the new.
using Possible = std::set<std::string>;

// The page's rule: a single choice replaces, any other pick adds the option
// at the end unless it is held ("0|2" then 3 gives "0|2|3").
std::string picked(const std::string& before, const Question& question, int option) {
    const std::string added = std::to_string(option);
    if (question.funcType == 2 || before.empty()) return added;
    std::stringstream pieces(before);
    for (std::string piece; std::getline(pieces, piece, '|');)
        if (piece == added) return before;
    return before + "|" + added;
}

Possible afterPick(const Possible& before, const Question& question, int option) {
    Possible after;
    for (const auto& answer : before) after.insert(picked(answer, question, option));
    return after;
}

// The texts a `texts` step logged: the question on screen and the countdown.
struct Look {
    long question = -1;   // index from 0; -1 when no stem showed
    long remaining = -1;  // seconds on the countdown; -1 when none showed
};

Look lookIn(const std::string& log) {
    Look look;
    auto at = log.rfind("visible texts: ");
    if (at == std::string::npos) return look;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    static const std::regex stem("\"(\\d+)/135 \\[");
    static const std::regex clock("\"(\\d+):(\\d{1,2})\"");
    std::smatch match;
    if (std::regex_search(line, match, stem)) look.question = std::stol(match[1]) - 1;
    if (std::regex_search(line, match, clock)) look.remaining = std::stol(match[1]) * 60 + std::stol(match[2]);
    return look;
}

class HallKillTest : public qd::test::PlatformTest {
protected:
    // From home (logged in) into the hall of the full mock, its page at rest.
    static std::string entrySteps() { return qd::test::mockHallEntrySteps(); }

    // A look at where the hall landed; the snapshot waits for the screen to
    // rest, and the view tree in the log tells a hidden countdown from a
    // missing one.
    std::string lookSteps(int round) const {
        return entrySteps() + "snapshot " + (shots() / ("landing-" + std::to_string(round) + ".png")).string() +
               "\ntexts\ndump\nquit\n";
    }

    // The looks' pictures and logs: kept in QD_RENDER_SNAPSHOTS/hall-kill
    // when that is set, else they go with the test's home.
    std::filesystem::path shots() const {
        const char* kept = std::getenv("QD_RENDER_SNAPSHOTS");
        return kept && *kept ? std::filesystem::path(kept) / "hall-kill" : home() / "shots";
    }
    void keepLog(const std::string& name, const std::string& log) const {
        std::filesystem::create_directories(shots());
        std::ofstream(shots() / name) << log;
    }

    // The runs skip the sanitizer's leak check at exit: some seconds a run
    // under load, and the other end-to-end runs check the same code for leaks.
    static std::vector<std::string> withoutLeakCheck() {
        const char* options = std::getenv("ASAN_OPTIONS");
        return {"ASAN_OPTIONS=" + std::string(options && *options ? options + std::string(":") : "") +
                "detect_leaks=0"};
    }
    static int run(AppRun& app, const std::string& steps) {
        return app.start(steps, withoutLeakCheck()) < 0 ? -1 : app.waitForExit(240);
    }

    // One step, remembering its line in the script.
    struct Script {
        std::string text;
        int lines = 0;
        int add(const std::string& step) {
            text += step + "\n";
            return lines += 1;
        }
    };
    static int lineCount(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    struct Pick {
        int tapLine;
        long question;
        int option;
    };

    // A sitting's plan from the page it starts on.
    struct Sitting {
        std::string steps;
        std::vector<Pick> picks;
        int firstActionLine = 0;
        int idleLine = 0;
    };

    Sitting planSitting(long page, std::mt19937& random) {
        Sitting sitting;
        Script script{entrySteps(), lineCount(entrySteps())};
        sitting.firstActionLine = script.lines + 1;
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
        auto turnTo = [&](long next) {
            script.add(next > page ? "drag 280,300 40,300 0.2" : "drag 40,300 280,300 0.2");
            script.add("expect #examStem." + std::to_string(next) + " 10");
            script.add("expect-not #examStem." + std::to_string(page) + " 10");
            page = next;
        };
        const int actions = 8;
        for (int a = 0; a < actions; ++a) {
            const double roll = std::uniform_real_distribution<double>(0, 1)(random);
            if (roll < 0.5 && page < kPlanned) {
                const Question& question = paper[page];
                const int option = std::uniform_int_distribution<int>(0, question.options - 1)(random);
                // Long stems push the options down: the page is scrolled up first.
                script.add("drag 160,420 160,160 0.3");
                const int line = script.add("tap #examOption." + std::to_string(option));
                sitting.picks.push_back({line, page, option});
                if (question.funcType == 2 && singleChoiceMovesOn && page + 1 < kQuestions) {
                    script.add("expect #examStem." + std::to_string(page + 1) + " 10");
                    script.add("expect-not #examStem." + std::to_string(page) + " 10");
                    page += 1;
                }
            } else if (roll < 0.75) {
                // Back to change an answer now and then, else on.
                const bool back = page > 0 && (page + 1 >= kPlanned || chance(0.35));
                turnTo(back ? page - 1 : page + 1);
            } else if (roll < 0.85 && sheetJumps) {
                const long target = std::uniform_int_distribution<long>(0, 14)(random);
                const std::string tile = std::to_string(target + 1);
                script.add("tap #QXShortCutButton.答题卡");
                script.add("expect #sheetTile." + tile + " 10");
                script.add("tap #sheetTile." + tile);
                script.add("expect-not #sheetTile." + tile + " 10");
                script.add("expect #examStem." + std::to_string(target) + " 10");
                page = target;
            } else {
                // The countdown leaves with the application and comes back with it.
                script.add("background");
                script.add("expect-not #examCountdown 10");
                script.add("foreground");
                script.add("expect #examCountdown 10");
            }
        }
        sitting.idleLine = script.add("stay");
        sitting.steps = script.text;
        return sitting;
    }

    void SetUp() override {
        PlatformTest::SetUp();
        paper = paperOfTheServer();
        answers.assign(kQuestions, Possible{""});
    }

    // The furthest question that may be answered, and the furthest that surely is.
    std::pair<long, long> furthestAnswered() const {
        long surely = 0, maybe = 0;
        for (long q = 0; q < kQuestions; ++q) {
            if (answers[q] != Possible{""}) maybe = q;
            if (!answers[q].contains("")) surely = q;
        }
        return {surely, maybe};
    }

    // Takes what a killed sitting's log says into the answers.
    void learnFrom(const std::string& log, const Sitting& sitting, int& returned, int& cut) {
        for (const auto& pick : sitting.picks) {
            const std::string prefix = "script line " + std::to_string(pick.tapLine) + ": tap ";
            if (log.find(prefix + "#examOption") == std::string::npos) return;  // not started
            const Possible after = afterPick(answers[pick.question], paper[pick.question], pick.option);
            if (log.find(prefix + "returned") != std::string::npos) {
                answers[pick.question] = after;
                ++returned;
                continue;
            }
            answers[pick.question].insert(after.begin(), after.end());
            ++cut;
            return;
        }
    }

    std::vector<Question> paper;
    std::vector<Possible> answers;
    bool singleChoiceMovesOn = false;
    bool sheetJumps = false;
};

// A process of its own: the case runs for minutes and times itself.
TEST_F(HallKillTest, NoReturnedPickIsLostAndTheClockResumesAcrossKillsOwnProcess) {
    const char* asked = std::getenv("QD_KILLS");
    const int kills = asked && *asked ? std::max(1, std::atoi(asked)) : kKillsByDefault;
    const char* seedText = std::getenv("QD_KILL_SEED");
    const unsigned seed =
        seedText && *seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : std::random_device{}();
    std::printf("hall kill test: %d kills, QD_KILL_SEED=%u\n", kills, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    ASSERT_EQ(paper.size(), static_cast<std::size_t>(kQuestions)) << "the sample server's paper";

    SampleServer server;
    AppRun app(home(), server);
    std::vector<std::string> findings;

    // The first run logs in, picks once on the first page (a single choice)
    // and sees whether the hall moves on, then tries the answer sheet.
    {
        const std::string steps = AppRun::logInSteps() + entrySteps() +
                                  "drag 160,420 160,160 0.3\ntap #examOption.1\n" + "expect-idle 10\nsnapshot " +
                                  (shots() / "first-pick.png").string() +
                                  "\ntexts\ntap #QXShortCutButton.答题卡\nexpect #sheetTile.1 5\nkey escape\nquit\n";
        const int code = run(app, steps);
        const std::string log = app.logText();
        ASSERT_NE(log.find("tap #examOption.1"), std::string::npos) << "the first run did not reach the hall:\n" << log;
        ASSERT_NE(log.find(": tap returned", log.find("tap #examOption.1")), std::string::npos) << log;
        answers[0] = afterPick(answers[0], paper[0], 1);
        singleChoiceMovesOn = lookIn(log).question == 1;
        sheetJumps = code == 0;
        std::printf("a single choice moves on: %s; jumps from the answer sheet: %s\n",
                    singleChoiceMovesOn ? "yes" : "no", sheetJumps ? "yes" : "no");
    }

    long lastRemaining = -1;
    int returnedPicks = 1, cutPicks = 0, aimed = 0, aimedHit = 0, endedByThemselves = 0;
    for (int round = 0; round <= kills; ++round) {
        // The look: where the hall landed and what the clock says.
        const int lookCode = run(app, lookSteps(round));
        const Look look = lookIn(app.logText());
        keepLog("landing-" + std::to_string(round) + ".log", app.logText());
        const auto [surely, maybe] = furthestAnswered();
        if (lookCode != 0 || look.question < 0) {
            findings.push_back(fnd::format("round %d: the hall did not show a question (exit %d)", round, lookCode));
            ADD_FAILURE() << findings.back() << "\n" << app.logText();
            break;
        }
        if (look.question < surely || look.question > maybe || answers[look.question] == Possible{""})
            findings.push_back(fnd::format("round %d: landed on question %ld, the furthest answered is %ld%@", round,
                                           look.question + 1, surely + 1,
                                           maybe != surely ? fnd::format(" or %ld", maybe + 1) : std::string()));
        if (look.remaining < 0) {
            findings.push_back(fnd::format("round %d: no countdown on screen", round));
        } else {
            if (look.remaining <= 0 || look.remaining > kExamSeconds)
                findings.push_back(fnd::format("round %d: the countdown shows %ld s", round, look.remaining));
            // A clock still at its first second may only have had short
            // sittings (each tick is a second on screen); one that had
            // counted down and is back there started again.
            if (round > 0 && look.remaining >= kExamSeconds - 1 && lastRemaining >= 0 &&
                lastRemaining < kExamSeconds - 1)
                findings.push_back(fnd::format("round %d: the countdown started again from 7200", round));
            if (lastRemaining >= 0 && look.remaining > lastRemaining + 1)
                findings.push_back(fnd::format("round %d: the countdown gave back %ld s (%ld after %ld)", round,
                                               look.remaining - lastRemaining, look.remaining, lastRemaining));
            lastRemaining = look.remaining;
        }
        std::printf("round %d: landed on question %ld, %ld s left\n", round, look.question + 1, look.remaining);
        std::fflush(stdout);
        if (round == kills) break;

        // The sitting, killed.
        const Sitting sitting = planSitting(look.question, random);
        const bool aim = round % 3 == 2 && !sitting.picks.empty();
        std::vector<std::string> environment = withoutLeakCheck();
        if (aim) environment.push_back("QD_HOLD_COMMIT=QXDS.db:300");
        ASSERT_GT(app.start(sitting.steps, environment), 0);
        const std::string firstAction = "script line " + std::to_string(sitting.firstActionLine) + ":";
        if (!app.logShows(firstAction, 120)) {
            findings.push_back(fnd::format("round %d: the sitting did not reach the hall", round));
            ADD_FAILURE() << findings.back() << "\n" << app.logText();
            break;
        }
        bool killed = false;
        if (aim) {
            ++aimed;
            const Pick& pick =
                sitting.picks[std::uniform_int_distribution<std::size_t>(0, sitting.picks.size() - 1)(random)];
            const std::string tap = "script line " + std::to_string(pick.tapLine) + ": tap #";
            const std::string returned = "script line " + std::to_string(pick.tapLine) + ": tap returned";
            // Kill on the first held commit after the pick's tap began, if one comes before it returns.
            qd::test::eventually(
                [&] {
                    const std::string log = app.logText();
                    const auto began = log.find(tap);
                    if (!app.running()) return true;
                    if (began == std::string::npos)
                        return log.find("script line " + std::to_string(sitting.idleLine) + ":") != std::string::npos;
                    const auto held = log.find("database: holding the commit of QXDS.db", began);
                    const auto done = log.find(returned, began);
                    if (held != std::string::npos && (done == std::string::npos || held < done)) {
                        kill(app.pid(), SIGKILL);
                        killed = true;
                        ++aimedHit;
                        return true;
                    }
                    return done != std::string::npos;
                },
                60);
        }
        if (!killed && app.running()) {
            const double delay = std::uniform_real_distribution<double>(0, 4)(random);
            const std::string idle = "script line " + std::to_string(sitting.idleLine) + ":";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay);
            qd::test::eventually(
                [&] {
                    return !app.running() || std::chrono::steady_clock::now() >= deadline ||
                           app.logText().find(idle) != std::string::npos;
                },
                delay + 60);
            if (app.running()) kill(app.pid(), SIGKILL);
        }
        app.waitForExit(30);
        const std::string log = app.logText();
        keepLog("sitting-" + std::to_string(round) + ".log", log);
        if (log.find("failed: ") != std::string::npos) {
            ++endedByThemselves;
            findings.push_back(fnd::format("round %d: a sitting step failed before the kill", round));
            ADD_FAILURE() << findings.back() << "\n" << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        }
        learnFrom(log, sitting, returnedPicks, cutPicks);
    }

    // The hand-in, and what the server received.
    const std::string handIn =
        entrySteps() + qd::test::kHallHandInSteps + "snapshot " + (shots() / "handed-in.png").string() + "\nquit\n";
    // A hand-in that never went out would read as every pick lost: say so instead.
    if (run(app, handIn) != 0) {
        const std::string log = app.logText();
        findings.push_back("the hand-in script failed:\n" + log.substr(log.size() > 3000 ? log.size() - 3000 : 0));
    }
    fnd::Value handIns = server.requests("onlineExam/handInExam");
    std::map<long, std::string> received;
    if (handIns.count() > 0) {
        for (const auto& detail : handIns.at(handIns.count() - 1)["data"]["doQuestionDetails"].array())
            received[static_cast<long>(detail["index"].integerValue())] = detail["userChoice"].stringValue();
    } else {
        findings.push_back("no hand-in reached the server");
    }
    int lost = 0, damaged = 0;
    for (long q = 0; q < kQuestions; ++q) {
        const std::string got = received.contains(q) ? received[q] : "";
        if (answers[q].contains(got)) continue;
        (got.empty() ? lost : damaged) += 1;
        std::string wanted;
        for (const auto& answer : answers[q]) wanted += (wanted.empty() ? "\"" : " or \"") + answer + "\"";
        findings.push_back(fnd::format("question %ld: received \"%@\", picked %@", q + 1, got, wanted));
    }
    std::printf(
        "hall kill test: seed %u, %d kills (%d aimed, %d inside a held write), %d picks returned, %d cut "
        "off, %d lost, %d damaged\n",
        seed, kills, aimed, aimedHit, returnedPicks, cutPicks, lost, damaged);
    std::string all;
    for (const auto& finding : findings) all += "  " + finding + "\n";
    EXPECT_TRUE(findings.empty()) << "QD_KILL_SEED=" << seed << "\n" << all;
}

}  // namespace
