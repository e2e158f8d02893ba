// The data side of the exam hall, registered on the facade as
// "QXMocksExamHallProxy":
//   - the paper of an online mock: from the local mock database when it was
//     fetched before, else "onlineExam/startExam" for the questions then
//     "subject/part" for the parts, stored before the callback;
//   - the candidate's answers, one record per question index, kept per user
//     and subject in memory and in the database: every recorded answer is
//     committed to the database before its call returns, so a kill of the
//     process the instant after loses nothing;
//   - when the exam first started (per user, in the user defaults, written out at once);
//   - the hand-in payload and its post ("onlineExam/handInExam"), and
//     whether it is on its way;
//   - one question fetched again ("question/getOne") and favourites
//     ("remember/add", "remember/cancel") under the loading box, with their toasts.
//
// Answers and papers belong to the user logged in when a call is made: after
// a login change the next user sees, hands in and saves only their own.
// A reply that is not a success (another "respCode", a "data" of the wrong
// kind, a failed transfer) is a failure: the paper fetch calls back with
// nothing, a favourite with the answer that says so, the hand-in with the failure.
//
// Everything runs on the UI thread; callbacks run there, never inside the
// call except where said.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/OnTheirWay.h"
#include "core/ServerAnswer.h"
#include "mocks/answers/QXMocksUserAnswerViewModel.h"
#include "mocks/hall/QXMocksLocalDatabase.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/mvc/Proxy.h"
#include "platform/ui/ViewController.h"

class QXMocksExamHallProxy : public mvc::Proxy {
public:
    using PaperCallback = std::function<void(const QXOnlineMockExaminationDatasModelPtr& paper)>;
    using QuestionCallback = std::function<void(const QXOnlineMockExaminationPapersModelPtr& question)>;
    using HandInCallback = std::function<void(const ServerAnswer& answer)>;
    // The server's answer to a favourite: accepted, refused or none.
    using FavouriteCallback = std::function<void(const ServerAnswer& answer)>;

    // Makes the two tables (in the database proxy's file, through the hall's
    // own connection) and the empty maps.
    void initializeProxy() override;

    // ---- the paper ------------------------------------------------------------------
    // The paper from the database (called back at once), else fetched and
    // stored, then called back; nothing when it cannot be had.
    void requestDataArrayModelWithSubjectId(long long subjectId, PaperCallback callback);
    // The stored paper, read afresh; nothing without one.
    QXOnlineMockExaminationDatasModelPtr getOnlineExaminationDatasModelWithSubjectId(long long subjectId);
    // The stored paper's parts; nothing without a stored paper.
    std::optional<std::vector<QXOnlineMockMaterialsModelPtr>> getMaterialsArrayWithSubjectId(long long subjectId);
    // Stores the paper under its subject (replacing the one stored). True once committed.
    bool insertDataHolderModelToDB(const QXOnlineMockExaminationDatasModelPtr& paper);

    // ---- answers --------------------------------------------------------------------
    // Records the answer under its index (replacing one recorded before),
    // the paper's saved answers loaded first. True once the paper's answers
    // are committed to the database.
    bool setAnswerMapViewModelWithId(long long subjectId, const QXMocksUserAnswerViewModelPtr& record);
    // Removes the question's answer (a choice taken back to nothing). True
    // once the paper's answers are committed without it; false when it had none.
    bool removeAnswerWithId(long long subjectId, long long index);
    // Brings a recorded answer's seconds up to date. True once committed;
    // false for a question without an answer.
    bool setAnswerTimeWithId(long long subjectId, long long index, long long seconds);
    // The paper's answers, loaded from the database on first use; nothing
    // for a paper without answers.
    std::optional<QXMocksAnswerMap> getAnswerMapViewModelWithId(long long subjectId);
    // Writes the paper's answers now (they are written at each record anyway).
    bool forcedSaveAnswerWithSubjectId(long long subjectId);
    // Stores the map as the paper's answers; nothing for an empty one.
    bool insertAnswerToDBWithId(long long subjectId, const QXMocksAnswerMap& dataMap);
    // The answers as stored; nothing without.
    std::optional<QXMocksAnswerMap> fetchSelectedAnswerWithId(long long subjectId);
    // Whether the paper's answers and time left are kept as last given: no
    // write of them failed (disk full, an I/O error) since one that committed.
    // What the hall says about the progress being saved goes by it.
    bool progressSavedWithId(long long subjectId);
    // Why they are not kept, when the file refused them: no room (a full
    // disk), or no right to write (a read-only folder, a folder in the file's place).
    std::optional<fnd::WriteRefusal> progressRefusalWithId(long long subjectId);

    // ---- times ----------------------------------------------------------------------
    // Keeps the first start of the exam: stores the time unless one above
    // 100000 is stored, and writes it out at once.
    void setStartExamUnixTime(unsigned long long seconds, long long subjectId);
    // The kept start, 0 when none.
    unsigned long long getStartExamUnixTimeWithSubjectId(long long subjectId) const;
    // The times of the current visit (set by the exam hall).
    void setStartExamUnixTime(unsigned long long seconds) { startExamUnixTime = seconds; }
    void setEndExamUnixTime(unsigned long long seconds) { endExamUnixTime = seconds; }
    unsigned long long startExamUnixTime = 0;
    unsigned long long endExamUnixTime = 0;

    // ---- hand-in --------------------------------------------------------------------
    // The payload of the subject's hand-in now.
    fnd::Dictionary answerParameters(long long subjectId);
    // Posts the hand-in and calls back with the server's answer (its "data"
    // holds the score's publication) or the failure; a subject below 1 posts
    // nothing and never calls back.
    void userAssignmentWithParameters(long long subjectId, HandInCallback callback);
    // Whether the current user's hand-in of the subject is on its way: from
    // the post until its answer is heard (before the callback runs; a post let
    // go without an answer is heard as a failure). A pick
    // made meanwhile is one the hand-in does not carry, so the hall takes none.
    bool handInOutWithId(long long subjectId) const;

    // ---- questions and favourites ----------------------------------------------------
    // The question as the server has it now; nothing (after a toast) when it cannot be had.
    void userGetOneQuestionDetails(long long questionId, QuestionCallback callback);
    void userCollectionQuestionContent(const fnd::Value& parameters, FavouriteCallback callback);
    void userCancelCollectionQuestionContent(const fnd::Value& parameters, FavouriteCallback callback);

    // ---- the store ------------------------------------------------------------------
    // The current user's store key of the subject; nothing when it is refused.
    std::optional<long long> getModuleSubjectId(long long subjectId) const;
    // Whether the named table ("t_OnlineMock" or "t_OnlineMockAnswer") has
    // the current user's row of the subject; false for any other name.
    bool hasDataWithTableName(std::string_view tableName, long long subjectId);

    // The local mock database (its one connection for the run), which also
    // keeps the exam clock's remaining seconds.
    QXMocksLocalDatabase& localDatabase() { return database(); }

    // The hall screen on show (held weakly).
    std::shared_ptr<ui::ViewController> topHallVC() const { return topHallVC_.lock(); }
    void setTopHallVC(const std::shared_ptr<ui::ViewController>& screen) { topHallVC_ = screen; }

private:
    using Owner = QXMocksLocalDatabase::Owner;
    using Mock = std::pair<long long, long long>;  // user, subject

    static Owner ownerOf(long long subjectId);
    QXMocksLocalDatabase& database();
    bool writeAnswers(const Owner& owner, const QXMocksAnswerMap& answers);
    std::optional<QXMocksAnswerMap> readAnswers(const Owner& owner);
    // The owner's answers in memory, loaded first when they are not there yet.
    QXMocksAnswerMap* answersInMemory(const Owner& owner);
    QXOnlineMockExaminationDatasModelPtr readPaper(const Owner& owner);
    bool writePaper(const Owner& owner, const QXOnlineMockExaminationDatasModelPtr& paper);

    // The two steps of a fetch, and the paper made from their answers.
    void requestMaterialWithId(const Owner& owner, fnd::Array questions, PaperCallback callback);
    QXOnlineMockExaminationDatasModelPtr executeSplitAdapterData(const fnd::Array& questions,
                                                                 std::vector<QXOnlineMockMaterialsModelPtr> parts,
                                                                 long long subjectId) const;
    void postFavourite(std::string_view path, const fnd::Value& parameters, const char* done, const char* refused,
                       const char* failed, FavouriteCallback callback);

    std::unique_ptr<QXMocksLocalDatabase> mDatabase;
    std::map<Mock, QXMocksAnswerMap> mAllAnswerViewModelMap;
    OnTheirWay<Mock> mHandInsOut;
    std::weak_ptr<ui::ViewController> topHallVC_;
};
