// The exam hall's data against the sample server and the real "QXDS.db":
// the paper fetched once (two requests, stored before the callback) and read
// from the database after; refusals that give nothing; answers committed to
// the file when their call returns, per user and subject (a login change,
// the colliding pair, a key too long, answers recorded before the map was
// read); the first start time; the hand-in; one question and favourites with
// their loading box and toasts.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>

#include "mocks/clock/QXMocksTimeProxy.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Sandbox.h"
#include "tests/mocks/MockServerTest.h"

namespace {

using qd::test::SampleReply;

constexpr long long kOpenMock = 41018;  // 2027国考行测全真模考（第二期）, open now, the demo account signed up

// The rows of a table as another process would read them from the file: (SubjectId, TIPS, blob).
struct Row {
    // The SubjectId column as a 64-bit integer, the key the answer tests compare against.
    long long key = 0;
    // The TIPS text column, or an empty string where the column is NULL.
    std::string pair;
    // A copy of the blob column's bytes, such as an archived paper or answer map.
    fnd::Data blob;
};
// Opens its own read-only connection, so it sees only what has already been committed to the file,
// not what a proxy still holds in memory. A file that cannot be opened, or a statement that fails
// to prepare, gives an empty vector. The table and blob column names are pasted into the statement
// text as given.
std::vector<Row> rowsOnDisk(const std::filesystem::path& file, const std::string& table, const std::string& blob) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        // The rows come in the order of the id column, an autoincrement key, so the oldest row is
        // first.
        std::string sql = "SELECT SubjectId, TIPS, " + blob + " FROM " + table + " ORDER BY id";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
        // When preparing fails, select stays null and the loop is skipped.
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            // SQLite returns a null pointer for a NULL or zero-length blob, and the length is then
            // zero, so the copy below gets an empty range.
            auto bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 2));
            // A NULL TIPS gives a null pointer, which is turned into an empty string just below.
            auto tips = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            rows.push_back({sqlite3_column_int64(select, 0), tips ? tips : "",
                            fnd::Data(bytes, bytes + sqlite3_column_bytes(select, 2))});
        }
        // Finalizing a null statement does nothing, so the prepare-failure path needs no separate
        // branch.
        sqlite3_finalize(select);
    }
    // Runs even when opening failed, because SQLite may still hand back a handle that must be
    // released, and closing a null handle does nothing.
    sqlite3_close(db);
    return rows;
}

// The choices of an archived answer map, by index.
std::map<long long, std::string> choicesOf(const fnd::Data& blob) {
    // Maps each answer's index to its choice. For an archive of {"0": choice "3", "1": choice
    // "0|2"}, the result is {0: "3", 1: "0|2"}.
    std::map<long long, std::string> choices;
    fnd::Value archived = fnd::unarchiveObjectWithData(blob);
    for (const auto& [key, entry] : archived.dictionary()) {
        // Skips entries that are not answer records. Keys are read with std::stoll, which throws
        // if a key is not a number.
        if (auto answer = entry.objectAs<QXMocksUserAnswerViewModel>()) choices[std::stoll(key)] = answer->userChoice;
    }
    return choices;
}

// Builds one answer record for a given index. Its question id follows from the index, so index 3
// gives 830004. The right flag defaults to 0, which means not right.
QXMocksUserAnswerViewModelPtr answer(long long index, const std::string& choice, long long right = 0) {
    auto made = std::make_shared<QXMocksUserAnswerViewModel>();
    made->index = index;
    made->questionId = 830001 + index;
    made->userChoice = choice;
    made->isRight = right;
    made->setFunctionType(2);
    return made;
}

// Adds to the mock-server base the paper wait, a login that needs no server, a restart, and the
// path of the database file.
class QXMocksExamHallProxyTest : public qd::test::MockServerTest {
protected:
    // The paper of a subject, waited for.
    QXOnlineMockExaminationDatasModelPtr paperOf(long long subjectId) {
        // An empty optional means the callback has not run yet, while a null value inside it means
        // the callback ran with no paper, so the wait below can tell the two apart.
        std::optional<QXOnlineMockExaminationDatasModelPtr> paper;
        hall()->requestDataArrayModelWithSubjectId(subjectId, [&](const auto& p) { paper = p; });
        // If the wait fails, this returns null, so the callers that expect a paper fail on their
        // own checks.
        EXPECT_TRUE(runUntil([&] { return paper.has_value(); })) << "no paper for " << subjectId;
        return paper.value_or(nullptr);
    }
    // Signs in as another user on this device, as the login proxy keeps one.
    void signInAs(long long userId) {
        // Writes only a user id (as a string) and the token "t" into the login proxy, with no
        // request to the server. The hall's per-user keys then follow this id.
        auto login = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
        login->saveUserLoginData(
            fnd::Value(fnd::Dictionary{{"userInfo", fnd::Dictionary{{"userId", std::to_string(userId)}}},
                                       {"userToken", fnd::Dictionary{{"token", "t"}}}}));
    }
    // The choices the exam hall holds for the current user now.
    std::map<long long, std::string> choices(long long subjectId) {
        std::map<long long, std::string> out;
        // When the hall has no map for the subject, this returns an empty map.
        if (auto answers = hall()->getAnswerMapViewModelWithId(subjectId)) {
            for (const auto& [index, record] : *answers) out[index] = record->userChoice;
        }
        return out;
    }
    // A fresh exam-hall proxy on the same files: the next run of the application.
    void restart() {
        // Removing and registering the module again drops what the proxies held in memory, so
        // whatever is read afterwards has to come from the files on disk.
        mocksModule->onRemove();
        mocksModule->onRegister();
    }
    std::filesystem::path dataBase() const { return fnd::sandbox::documents() / "QXDS.db"; }
};

// Fetching a paper sends two requests, stores the paper, and after that the database answers
// without the network.
TEST_F(QXMocksExamHallProxyTest, APaperIsFetchedOnceWithItsPartsStoredAndThenReadFromTheDatabase) {
    logIn();
    auto paper = paperOf(kOpenMock);
    ASSERT_TRUE(paper);
    fnd::Value requests = server().requests();
    std::vector<std::string> paths;
    for (const auto& request : requests.array()) {
        std::string path = request["path"].stringValue();
        // The logIn above adds its own request, which is filtered out so that only the paper's
        // requests are compared.
        if (path != "up5/user/login") paths.push_back(path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"onlineExam/startExam", "subject/part"}));
    EXPECT_EQ(lastRequest("onlineExam/startExam")["data"]["subjectId"], fnd::Value(kOpenMock));
    EXPECT_EQ(lastRequest("subject/part")["data"]["id"], fnd::Value(kOpenMock));
    EXPECT_EQ(paper->dataArray.size(), 135u);
    EXPECT_EQ(paper->dataMaterialsArray.size(), 5u);
    EXPECT_EQ(paper->subjectId, kOpenMock);
    EXPECT_EQ(paper->moduleId, 8);
    EXPECT_EQ(paper->subjectTitle, "2027国考行测全真模考（第二期）");
    EXPECT_EQ(paper->questionType, 16);
    // The length comes only from a mock list, and this run loaded none.
    EXPECT_EQ(paper->doTime, 0) << "no list brought the mock's length in this run";
    // The check runs as soon as paperOf returns, so the row had to be written before the callback
    // was called.
    ASSERT_EQ(rowsOnDisk(dataBase(), "t_OnlineMock", "DataModel").size(), 1u) << "stored before the callback";

    bool calledAtOnce = false;
    // With the paper already stored, the callback runs before this call returns, which is why
    // calledAtOnce is checked straight afterwards with no wait.
    hall()->requestDataArrayModelWithSubjectId(kOpenMock, [&](const auto& again) {
        calledAtOnce = true;
        ASSERT_TRUE(again);
        EXPECT_EQ(again->dataArray.size(), 135u);
        EXPECT_EQ(again->dataArray[115]->questionTitles.size(), 2u) << "the material and the stem";
    });
    EXPECT_TRUE(calledAtOnce);
    // Still the single startExam request from the first fetch.
    EXPECT_EQ(server().requests("onlineExam/startExam").count(), 1u);
    auto parts = hall()->getMaterialsArrayWithSubjectId(kOpenMock);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->at(1)->categoryName, "言语理解与表达");
    // Only the paper table has a row for the subject: no answer has been saved yet, and
    // sqlite_master is not a table the method reports.
    EXPECT_TRUE(hall()->hasDataWithTableName("t_OnlineMock", kOpenMock));
    EXPECT_FALSE(hall()->hasDataWithTableName("t_OnlineMockAnswer", kOpenMock));
    EXPECT_FALSE(hall()->hasDataWithTableName("sqlite_master", kOpenMock));
}

TEST_F(QXMocksExamHallProxyTest, ThePaperKeepsTheQuestionsThatMapAndMayHaveNoParts) {
    logIn();
    auto question = [](long long id) {
        return fnd::Value(fnd::Dictionary{{"questionId", id},
                                          {"funcType", 2},
                                          {"subjectTitle", "随堂小测"},
                                          {"questionType", 16},
                                          {"questionTitles", fnd::Array{fnd::Dictionary{{"content", "题干"}}}}});
    };
    // Four entries, and only the two full question maps should remain. The string and the map
    // whose titles are a plain string are dropped.
    server().setNextReply(
        "onlineExam/startExam",
        SampleReply::withBody(fnd::Value(fnd::Dictionary{
            {"data", fnd::Array{question(1), "stray", fnd::Dictionary{{"questionTitles", "题干"}}, question(2)}}})));
    // An empty parts list still yields a paper, which is stored with no materials.
    server().setNextReply("subject/part", SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", fnd::Array{}}})));
    auto paper = paperOf(kOpenMock);
    ASSERT_TRUE(paper);
    ASSERT_EQ(paper->dataArray.size(), 2u);
    EXPECT_EQ(paper->dataArray[1]->questionId, 2);
    // The paper's title comes from the questions' subjectTitle.
    EXPECT_EQ(paper->subjectTitle, "随堂小测");
    EXPECT_TRUE(paper->dataMaterialsArray.empty());
    EXPECT_TRUE(hall()->hasDataWithTableName("t_OnlineMock", kOpenMock));
}

TEST_F(QXMocksExamHallProxyTest, WithoutBothRepliesThereIsNoPaperAndTheNextEntryAsksAgain) {
    logIn();
    auto refusal =
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "2008"}, {"respDesc", "您还未报名该模考"}}));
    auto data = [](fnd::Value value) {
        return SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", std::move(value)}}));
    };
    struct Case {
        const char* name;
        const char* path;
        SampleReply reply;
    } cases[] = {
        {"questions refused", "onlineExam/startExam", refusal},
        {"questions not delivered", "onlineExam/startExam", serverDown()},
        {"questions of the wrong kind", "onlineExam/startExam", data(fnd::Value("none"))},
        {"no questions", "onlineExam/startExam", data(fnd::Value(fnd::Array{}))},
        {"no question maps", "onlineExam/startExam", data(fnd::Value(fnd::Array{"a", 1}))},
        {"parts refused", "subject/part", refusal},
        {"parts not delivered", "subject/part", serverDown()},
        {"parts of the wrong kind", "subject/part", data(fnd::Value(fnd::Dictionary{{"beginNo", 1}}))},
    };
    // The startExam count seen so far, so each case can check that it asked the server again.
    std::size_t asked = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Only the next reply on that path is replaced; the other path answers normally. So in the
        // parts cases the questions still arrive.
        server().setNextReply(row.path, row.reply);
        EXPECT_FALSE(paperOf(kOpenMock));
        // Because a failed fetch stores nothing, the next entry has to go back to the server.
        EXPECT_GT(server().requests("onlineExam/startExam").count(), asked) << "asked again";
        asked = server().requests("onlineExam/startExam").count();
        EXPECT_FALSE(hall()->hasDataWithTableName("t_OnlineMock", kOpenMock));
    }
    // Once the replaced replies are used up, the normal replies give a full paper.
    EXPECT_TRUE(paperOf(kOpenMock));
}

TEST_F(QXMocksExamHallProxyTest, EveryAnswerIsInTheFileWhenItsCallReturns) {
    // No server login is needed here: answers are saved locally under this user id.
    signInAs(10001);
    EXPECT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(0, "1")));
    auto rows = rowsOnDisk(dataBase(), "t_OnlineMockAnswer", "DataAnswerMap");
    ASSERT_EQ(rows.size(), 1u);
    // The numeric key joins the user and the subject, and the TIPS column keeps them as
    // "user/subject".
    EXPECT_EQ(rows[0].key, 10001016041018LL);
    EXPECT_EQ(rows[0].pair, "10001/41018");
    EXPECT_EQ(choicesOf(rows[0].blob), (std::map<long long, std::string>{{0, "1"}}));

    // Every pick, a changed answer and a time brought up to date, each in the file at once.
    EXPECT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(1, "0|2")));
    EXPECT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(0, "3")));
    // This sets the time on the answer at index 1. An index with no answer gives false and writes
    // nothing.
    EXPECT_TRUE(hall()->setAnswerTimeWithId(kOpenMock, 1, 42));
    EXPECT_FALSE(hall()->setAnswerTimeWithId(kOpenMock, 9, 42)) << "no answer to time";
    rows = rowsOnDisk(dataBase(), "t_OnlineMockAnswer", "DataAnswerMap");
    // Each update rewrites the same row for this user and subject rather than adding a new one.
    ASSERT_EQ(rows.size(), 1u) << "one row per user and subject";
    EXPECT_EQ(choicesOf(rows[0].blob), (std::map<long long, std::string>{{0, "3"}, {1, "0|2"}}));
    auto kept = fnd::unarchiveObjectWithData(rows[0].blob)["1"].objectAs<QXMocksUserAnswerViewModel>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->doTime(), 42);
    // Giving the answer a time also leaves it marked done.
    EXPECT_TRUE(kept->isDone);

    // The next run reads them back.
    restart();
    EXPECT_EQ(choices(kOpenMock), (std::map<long long, std::string>{{0, "3"}, {1, "0|2"}}));
    // Both answered questions count as selected.
    EXPECT_EQ(hall()->fetchSelectedAnswerWithId(kOpenMock)->size(), 2u);
}

// A file that cannot be opened for a moment (its folder not there yet here;
// busy after a crash in the field) is tried again on the next use, so the
// rest of the sitting keeps its answers and its clock.
TEST_F(QXMocksExamHallProxyTest, AFileThatCannotBeOpenedNowIsOpenedOnTheNextUse) {
    // The folder is not created yet, so the file cannot be opened on the first tries.
    const auto folder = home() / "not-yet";
    QXMocksLocalDatabase database(folder / "QXDS.db");
    // Both the write and the read fail while the folder is missing, and the read gives an empty
    // result.
    EXPECT_FALSE(database.writeSurplusTime({10001, kOpenMock}, 7000));
    EXPECT_FALSE(database.readSurplusTime({10001, kOpenMock}));
    std::filesystem::create_directories(folder);
    // The same object succeeds once the folder exists, without being built again.
    EXPECT_TRUE(database.writeSurplusTime({10001, kOpenMock}, 6999));
    EXPECT_EQ(database.readSurplusTime({10001, kOpenMock}), 6999);
}

TEST_F(QXMocksExamHallProxyTest, AnAnswerRecordedBeforeTheMapWasReadJoinsTheSavedOnes) {
    signInAs(10001);
    ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(0, "1")));
    ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(1, "2")));
    // After the restart the map in memory is empty, and this time it is not read before the next
    // answer.
    restart();
    // No read of the map first: the saved answers are loaded, not overwritten.
    ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(5, "0")));
    auto rows = rowsOnDisk(dataBase(), "t_OnlineMockAnswer", "DataAnswerMap");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(choicesOf(rows[0].blob), (std::map<long long, std::string>{{0, "1"}, {1, "2"}, {5, "0"}}));
    // Subject 41019 has no answers, so neither call writes a row.
    EXPECT_FALSE(hall()->forcedSaveAnswerWithSubjectId(41019)) << "nothing to save writes no row";
    EXPECT_FALSE(hall()->insertAnswerToDBWithId(41019, {}));
    EXPECT_EQ(rowsOnDisk(dataBase(), "t_OnlineMockAnswer", "DataAnswerMap").size(), 1u);
}

TEST_F(QXMocksExamHallProxyTest, AnswersBelongToTheUserAndSubjectTheyWereGivenFor) {
    // Two users on one mock, and the pair whose concatenated keys collide:
    // user 1 with subject 501607 and user 101605 with subject 7 both make 10160501607.
    struct Who {
        long long user;
        long long subject;
        const char* choice;
    } people[] = {{10001, kOpenMock, "1"}, {10002, kOpenMock, "2"}, {1, 501607, "3"}, {101605, 7, "0"}};
    for (const auto& who : people) {
        signInAs(who.user);
        // Each user starts empty, including the second user of the colliding pair, who shares the
        // first one's numeric key.
        EXPECT_EQ(choices(who.subject), (std::map<long long, std::string>{})) << who.user << " starts empty";
        EXPECT_TRUE(hall()->setAnswerMapViewModelWithId(who.subject, answer(0, who.choice)));
    }
    signInAs(1);
    EXPECT_EQ(hall()->getModuleSubjectId(501607), 10160501607LL);
    signInAs(101605);
    // The same key as the line before. Even so, each of the four below keeps its own row and
    // choice, so rows are told apart by more than SubjectId.
    EXPECT_EQ(hall()->getModuleSubjectId(7), 10160501607LL);
    restart();
    for (const auto& who : people) {
        signInAs(who.user);
        EXPECT_EQ(choices(who.subject), (std::map<long long, std::string>{{0, who.choice}})) << who.user;
        // The hand-in parameters carry the choice for the current user only.
        EXPECT_EQ(hall()->answerParameters(who.subject)["doQuestionDetails"].at(0)["userChoice"],
                  fnd::Value(who.choice));
    }
    EXPECT_EQ(rowsOnDisk(dataBase(), "t_OnlineMockAnswer", "DataAnswerMap").size(), 4u);

    // A key that would not fit in 64 bits is refused: nothing kept, nothing fetched.
    signInAs(9223372036854775807LL);
    EXPECT_FALSE(hall()->getModuleSubjectId(kOpenMock));
    EXPECT_FALSE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(0, "1")));
    std::size_t asked = server().requests("onlineExam/startExam").count();
    bool called = false;
    // A refused key makes the callback run at once with a null paper, and the server is never
    // asked.
    hall()->requestDataArrayModelWithSubjectId(kOpenMock, [&](const auto& paper) {
        called = true;
        EXPECT_FALSE(paper);
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(server().requests("onlineExam/startExam").count(), asked);
    EXPECT_EQ(rowsOnDisk(dataBase(), "t_OnlineMockAnswer", "DataAnswerMap").size(), 4u);
}

TEST_F(QXMocksExamHallProxyTest, TheTablesAreMadeByTheirStatementsExactly) {
    sqlite3* db = nullptr;
    // No step of this test writes to the file, so the file and its tables must already exist after
    // the fixture's set-up.
    ASSERT_EQ(sqlite3_open_v2(dataBase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::map<std::string, std::string> made;
    // Collects each table whose name matches 't_%' together with the statement SQLite kept for it.
    sqlite3_exec(
        db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name LIKE 't_%'",
        [](void* out, int, char** values, char**) {
            (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1];
            return 0;
        },
        &made, nullptr);
    sqlite3_close(db);
    // SQLite keeps a statement's text without its "IF NOT EXISTS".
    EXPECT_EQ(made["t_OnlineMock"], "CREATE TABLE " + std::string(QXMocksLocalDatabase::kCreatePapers).substr(27));
    EXPECT_EQ(made["t_OnlineMockAnswer"],
              "CREATE TABLE " + std::string(QXMocksLocalDatabase::kCreateAnswers).substr(27));
    // These pin the statements' exact text, including the uneven spacing after the commas.
    EXPECT_EQ(std::string(QXMocksLocalDatabase::kCreatePapers),
              "CREATE TABLE IF NOT EXISTS t_OnlineMock (id INTEGER PRIMARY KEY AUTOINCREMENT,SubjectId "
              "INTEGER,DataModel BLOB, DESC TEXT,TIPS TEXT)");
    EXPECT_EQ(std::string(QXMocksLocalDatabase::kCreateAnswers),
              "CREATE TABLE IF NOT EXISTS t_OnlineMockAnswer (id INTEGER PRIMARY KEY AUTOINCREMENT,SubjectId "
              "INTEGER, DataAnswerMap BLOB, DESC TEXT,TIPS TEXT)");
}

TEST_F(QXMocksExamHallProxyTest, TheFirstStartIsKept) {
    signInAs(10001);
    struct Step {
        unsigned long long given;
        unsigned long long kept;
    } steps[] = {{0, 0}, {50000, 50000}, {100000, 100000}, {1797199300, 1797199300}, {1797205000, 1797199300}};
    for (const auto& step : steps) {
        hall()->setStartExamUnixTime(step.given, kOpenMock);
        EXPECT_EQ(hall()->getStartExamUnixTimeWithSubjectId(kOpenMock), step.kept) << step.given;
    }
    // The start time is kept in user defaults under a key built as
    // "user+subject+startExamUnixTime".
    EXPECT_EQ(defaults().integerForKey("10001+41018+startExamUnixTime"), 1797199300);
    signInAs(10002);
    // Another user has no start time kept for the same mock.
    EXPECT_EQ(hall()->getStartExamUnixTimeWithSubjectId(kOpenMock), 0u);
}

TEST_F(QXMocksExamHallProxyTest, TheHandInPostsWhatWasAnsweredAndTheTimeUsed) {
    logIn();
    // A two-hour length of 7200 seconds, as a mock list would bring it.
    lists()->saveExamTime(fnd::Array{fnd::Value(QXOnlineMockModel::initWithDict(
        fnd::Value(fnd::Dictionary{{"questionSubjectId", kOpenMock}, {"doTime", 7200}})))});
    ASSERT_EQ(paperOf(kOpenMock)->doTime, 7200) << "the paper keeps the length the list gave";
    auto clock = WQClient::getInstance()->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
    // 1200 seconds are left on the clock, so the time used is 7200 - 1200 = 6000.
    clock->setExamSurplusTimeStrWithId(kOpenMock, 1200);
    hall()->setStartExamUnixTime(1797199300, kOpenMock);
    // Three answers at indexes 3, 0 and 1, two of them right, which gives doCount 3 and
    // doRightCount 2.
    ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(3, "1", 1)));
    ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(0, "2", 1)));
    ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kOpenMock, answer(1, "0", 0)));

    auto now = [] { return static_cast<long long>(std::floor(fnd::Date::now().since1970)); };
    // This is taken just before the hand-in, and the check below expects the same whole second.
    long long handedInAt = now();
    std::optional<ServerAnswer> reply;
    hall()->userAssignmentWithParameters(kOpenMock, [&](const ServerAnswer& r) { reply = r; });
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
    ASSERT_TRUE(*reply);
    EXPECT_EQ((*reply)->data()["examScore"]["isExamScorePublish"], fnd::Value(0));
    EXPECT_EQ((*reply)->data()["examScore"]["examScorePublishTime"], fnd::Value("12月20日 18:00"));
    fnd::Value received = server().state()["handlers"]["onlineexam"]["lastHandIn"];
    EXPECT_EQ(received["uid"], fnd::Value("10001"));
    const fnd::Value& summary = received["doQuestion"];
    EXPECT_EQ(summary["doCount"], fnd::Value(3));
    EXPECT_EQ(summary["doRightCount"], fnd::Value(2));
    EXPECT_EQ(summary["doTime"], fnd::Value(6000));
    EXPECT_EQ(summary["startTime"], fnd::Value(1797199300));
    EXPECT_EQ(summary["endTime"].integerValue(), handedInAt) << "the moment of the hand-in";
    EXPECT_EQ(summary["moduleId"], fnd::Value(8));
    EXPECT_EQ(summary["subjectId"], fnd::Value(kOpenMock));
    ASSERT_EQ(received["doQuestionDetails"].count(), 3u);
    // The details come sorted by index (0, 1, 3), so the third entry is index 3 even though it was
    // answered first.
    EXPECT_EQ(received["doQuestionDetails"].at(2)["index"], fnd::Value(3));

    // After time up the whole length counts, also in a run where no list
    // has brought the mock yet (the kept paper knows its length).
    restart();
    // After the restart no list has brought the length, yet the stored paper still holds it.
    ASSERT_EQ(lists()->getExamTimeWithId(kOpenMock), 0);
    clock = WQClient::getInstance()->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
    // With no time left, the whole length of 7200 seconds counts as used.
    clock->setExamSurplusTimeStrWithId(kOpenMock, 0);
    EXPECT_EQ(hall()->answerParameters(kOpenMock)["doQuestion"]["doTime"], fnd::Value(7200));
    EXPECT_EQ(hall()->answerParameters(kOpenMock)["doQuestion"]["doCount"], fnd::Value(3))
        << "read back after the restart";

    // A second hand-in is refused: a failure with the server's word.
    reply.reset();
    hall()->userAssignmentWithParameters(kOpenMock, [&](const ServerAnswer& r) { reply = r; });
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
    ASSERT_FALSE(*reply);
    EXPECT_TRUE(reply->error().refused());
    EXPECT_EQ(reply->error().respDesc(), "您已交卷，请勿重复提交");

    // Subject 0 posts nothing and never calls back.
    std::size_t posted = server().requests("onlineExam/handInExam").count();
    bool called = false;
    hall()->userAssignmentWithParameters(0, [&](const ServerAnswer&) { called = true; });
    drainMainQueue();
    EXPECT_FALSE(called);
    EXPECT_EQ(server().requests("onlineExam/handInExam").count(), posted);
}

TEST_F(QXMocksExamHallProxyTest, AFavouriteGoesUnderTheLoadingBoxAndEndsWithItsToast) {
    logIn();
    // Starts an add or cancel call, checks that the loading box is up before any reply arrives,
    // then waits for the result.
    auto favourite = [&](bool add, long long questionId) {
        std::optional<bool> done;
        fnd::Value parameters(
            fnd::Dictionary{{"itemType", "0"}, {"itemId", questionId}, {"moduleId", 8}, {"favoriteId", ""}});
        auto answered = [&](const ServerAnswer& answer) { done = answer.ok(); };
        if (add) hall()->userCollectionQuestionContent(parameters, answered);
        else hall()->userCancelCollectionQuestionContent(parameters, answered);
        EXPECT_TRUE(loadingBoxShown());
        EXPECT_TRUE(waitFor([&] { return done.has_value(); }));
        return done.value_or(false);
    };
    struct Step {
        bool add;
        std::optional<SampleReply> reply;
        bool succeeded;
        const char* toast;
    } steps[] = {
        {true, std::nullopt, true, "收藏成功"},
        {false, std::nullopt, true, "取消收藏成功"},
        {false, std::nullopt, false, "取消收藏失败"},  // refused: not a favourite any more
        {true, serverDown(), false, "收藏失败！"},
        {false, serverDown(), false, "取消收藏失败！"},
        {true, SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "500"}, {"respDesc", "服务器繁忙"}})),
         false, "收藏失败"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.toast);
        // Only the steps with their own reply replace the server's next answer on that path.
        if (step.reply) server().setNextReply(step.add ? "remember/add" : "remember/cancel", *step.reply);
        EXPECT_EQ(favourite(step.add, 830003), step.succeeded);
        EXPECT_TRUE(shows(step.toast));
        // Lets the toast and the box go before the next step, so a stale toast cannot satisfy the
        // next check.
        driver.step(2);
        EXPECT_FALSE(loadingBoxShown());
    }
    // The request carries the caller's dictionary as given, with nothing added or changed.
    EXPECT_EQ(lastRequest("remember/add")["data"],
              fnd::Value(fnd::Dictionary{{"itemType", "0"}, {"itemId", 830003}, {"moduleId", 8}, {"favoriteId", ""}}))
        << "the caller's parameters, unchanged";
}

TEST_F(QXMocksExamHallProxyTest, OneQuestionIsFetchedAgainOrTheToastSaysWhyNot) {
    logIn();
    auto one = [&](long long questionId) {
        std::optional<QXOnlineMockExaminationPapersModelPtr> question;
        hall()->userGetOneQuestionDetails(questionId, [&](const auto& q) { question = q; });
        EXPECT_TRUE(waitFor([&] { return question.has_value(); }));
        return question.value_or(nullptr);
    };
    // A normal fetch gives the question with both of its titles, and it is not marked remembered.
    auto fresh = one(830116);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->questionTitles.size(), 2u);
    EXPECT_FALSE(fresh->remember);

    struct Case {
        SampleReply reply;
        const char* toast;
    } cases[] = {
        {serverDown(), "解析指定题目数据失败"},
        {SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "2001"}, {"respDesc", "题目不存在"}})),
         "解析指定题目数据失败"},
        {SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", "830116"}})), "解析指定题目数据异常"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.toast);
        server().setNextReply("question/getOne", row.reply);
        EXPECT_FALSE(one(830116));
        EXPECT_TRUE(shows(row.toast));
        // Lets each toast go before the next case.
        driver.step(2);
    }
}

}  // namespace
