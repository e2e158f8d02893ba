/*
 * Keeps a mock's paper and the candidate's answers for each user and subject in a local database,
 * fetches the paper from the server on first entry, records start times in user defaults and sends
 * the hand-in. Every entry point turns a subject id into an Owner through ownerOf, which pairs it
 * with the current user. Papers go straight to and from the database. Answers are cached in
 * mAllAnswerViewModelMap after the first read, and each change is written through. Fetching a
 * paper runs two requests in turn, startExam then subject/part, and only a fully built paper is
 * stored.
 */
#include "mocks/hall/QXMocksExamHallProxy.h"

#include <cmath>

#include "core/CurrentUserInfo.h"
#include "core/NavigationAccess.h"
#include "core/QXDataBaseProxy.h"
#include "core/QXSimpleAPI.h"
#include "core/ServerRequest.h"
#include "core/WQClient.h"
#include "mocks/clock/QXMocksTimeProxy.h"
#include "mocks/hall/QXMocksHandInPayload.h"
#include "mocks/lists/QXMocksProxy.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksExamHallProxy);

namespace {

// A stored start at or below this value counts as no start yet, so setStartExamUnixTime may
// overwrite it.
constexpr unsigned long long kNoStartYet = 100000;

// Each step may be missing; any missing step gives nullptr instead of a view.
ui::ViewPtr navigationView() {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    return stack ? stack->view() : nullptr;
}

std::shared_ptr<QXDataBaseProxy> dataBaseProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXDataBaseProxy>("QXDataBaseProxy");
}

// Whole seconds since 1970, with the fraction dropped: 12.9 becomes 12.
unsigned long long secondsNow() { return static_cast<unsigned long long>(std::floor(fnd::Date::now().since1970)); }

std::string startTimeKey(long long subjectId) { return QXSimpleAPI::globalKeyWithId(subjectId, "startExamUnixTime"); }

// The records of an archived answer map: the entries whose key is an index.
std::optional<QXMocksAnswerMap> answersOfArchive(const fnd::Data& blob) {
    fnd::Value archived = fnd::unarchiveObjectWithData(blob);
    if (!archived.isDictionary()) return std::nullopt;
    QXMocksAnswerMap answers;
    for (const auto& [key, entry] : archived.dictionary()) {
        auto record = entry.objectAs<QXMocksUserAnswerViewModel>();
        if (!record || key.empty() || key.find_first_not_of("0123456789") != std::string::npos) continue;
        answers[std::stoll(key)] = record;
    }
    return answers;
}

std::optional<fnd::Data> archiveOfAnswers(const QXMocksAnswerMap& answers) {
    fnd::Dictionary entries;
    for (const auto& [index, record] : answers) {
        // Null records are left out. Indexes are written as decimal strings, the form
        // answersOfArchive reads back.
        if (record) entries.set(std::to_string(index), fnd::Value(record));
    }
    return fnd::archivedDataWithRootObject(fnd::Value(std::move(entries)));
}

}  // namespace

void QXMocksExamHallProxy::initializeProxy() {
    // The two tables are made through the hall's own connection (write-ahead
    // log), which stays open for the run: on a first start that is one
    // journal switch and one commit instead of two open-make-close rounds of
    // the rollback journal, each synced to the disk four times.
    database().open();
}

// With no current user the owner's user id is 0.
QXMocksExamHallProxy::Owner QXMocksExamHallProxy::ownerOf(long long subjectId) {
    auto user = CurrentUserInfo::current();
    return {user ? user->userId() : 0, subjectId};
}

QXMocksLocalDatabase& QXMocksExamHallProxy::database() {
    // The database is created on first use from the database proxy's path; without that proxy an
    // empty path is passed.
    if (!mDatabase) {
        auto proxy = dataBaseProxy();
        mDatabase = std::make_unique<QXMocksLocalDatabase>(proxy ? proxy->dataBasePath() : std::filesystem::path());
    }
    return *mDatabase;
}

std::optional<long long> QXMocksExamHallProxy::getModuleSubjectId(long long subjectId) const {
    return QXMocksLocalDatabase::storeKey(ownerOf(subjectId));
}

bool QXMocksExamHallProxy::hasDataWithTableName(std::string_view tableName, long long subjectId) {
    auto table = QXMocksLocalDatabase::tableNamed(tableName);
    // An unknown table name gives false without touching the database.
    return table && database().hasRow(*table, ownerOf(subjectId));
}

// ---- the paper ------------------------------------------------------------------------

QXOnlineMockExaminationDatasModelPtr QXMocksExamHallProxy::readPaper(const Owner& owner) {
    auto blob = database().read(QXMocksLocalDatabase::Table::Papers, owner);
    // No stored row gives nullptr. An archive that is not a paper gives whatever objectAs returns
    // for the wrong type.
    if (!blob) return nullptr;
    return fnd::unarchiveObjectWithData(*blob).objectAs<QXOnlineMockExaminationDatasModel>();
}

bool QXMocksExamHallProxy::writePaper(const Owner& owner, const QXOnlineMockExaminationDatasModelPtr& paper) {
    // A null paper, or one that fails to archive, writes nothing and returns false.
    auto blob = paper ? fnd::archivedDataWithRootObject(fnd::Value(paper)) : std::nullopt;
    return blob && database().write(QXMocksLocalDatabase::Table::Papers, owner, *blob);
}

QXOnlineMockExaminationDatasModelPtr QXMocksExamHallProxy::getOnlineExaminationDatasModelWithSubjectId(
    long long subjectId) {
    return readPaper(ownerOf(subjectId));
}

std::optional<std::vector<QXOnlineMockMaterialsModelPtr>> QXMocksExamHallProxy::getMaterialsArrayWithSubjectId(
    long long subjectId) {
    auto paper = getOnlineExaminationDatasModelWithSubjectId(subjectId);
    if (!paper) return std::nullopt;
    return paper->dataMaterialsArray;
}

bool QXMocksExamHallProxy::insertDataHolderModelToDB(const QXOnlineMockExaminationDatasModelPtr& paper) {
    // The owner comes from the paper's own subjectId, not from a separate argument.
    return paper && writePaper(ownerOf(paper->subjectId), paper);
}

void QXMocksExamHallProxy::requestDataArrayModelWithSubjectId(long long subjectId, PaperCallback callback) {
    Owner owner = ownerOf(subjectId);
    // A paper that could not be kept could not keep its answers either.
    if (!QXMocksLocalDatabase::storeKey(owner)) {
        // An owner with no store key ends the request at once with nullptr, before any server
        // request.
        if (callback) callback(nullptr);
        return;
    }
    if (auto stored = readPaper(owner)) {
        // A stored paper is handed back at once, before this call returns, and the server is not
        // asked.
        if (callback) callback(stored);
        return;
    }
    ServerRequest{"onlineExam/startExam", fnd::Dictionary{{"subjectId", subjectId}}, ServerRequest::Road::Client,
                  ServerRequest::Data::Array}
        .send(this, [this, owner, callback](const ServerAnswer& answer) {
            // A failed answer or an empty question list gives nullptr, and the parts are not
            // requested.
            if (!answer || answer->data().count() == 0) {
                if (callback) callback(nullptr);
                return;
            }
            requestMaterialWithId(owner, answer->data().array(), callback);
        });
}

void QXMocksExamHallProxy::requestMaterialWithId(const Owner& owner, fnd::Array questions, PaperCallback callback) {
    ServerRequest{"subject/part", fnd::Dictionary{{"id", owner.subjectId}}}.send(
        this, [this, owner, questions = std::move(questions), callback](const ServerAnswer& answer) {
            // Without its parts the paper is not kept (a kept paper is never
            // fetched again): the next entry asks for both again.
            fnd::Value list = answer ? answer->data() : fnd::Value();
            // A null parts list is accepted, but any other non-array answer is refused.
            if (!answer || !(list.isNil() || list.isArray())) {
                if (callback) callback(nullptr);
                return;
            }
            std::vector<QXOnlineMockMaterialsModelPtr> parts;
            for (const auto& entry : list.array()) {
                if (auto part = QXJsonModel::modelWithDictionary<QXOnlineMockMaterialsModel>(entry))
                    parts.push_back(part);
            }
            // Questions and parts are joined into one paper. A paper with no readable questions
            // comes back null and is neither stored nor kept.
            auto paper = executeSplitAdapterData(questions, std::move(parts), owner.subjectId);
            if (paper) writePaper(owner, paper);
            if (callback) callback(paper);
        });
}

QXOnlineMockExaminationDatasModelPtr QXMocksExamHallProxy::executeSplitAdapterData(
    const fnd::Array& questions, std::vector<QXOnlineMockMaterialsModelPtr> parts, long long subjectId) const {
    auto paper = std::make_shared<QXOnlineMockExaminationDatasModel>();
    for (const auto& entry : questions) {
        if (auto question = QXJsonModel::modelWithDictionary<QXOnlineMockExaminationPapersModel>(entry))
            paper->dataArray.push_back(question);
    }
    // Question entries that fail to parse are dropped. If none parse, there is no paper.
    if (paper->dataArray.empty()) return nullptr;
    auto lists = WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    paper->subjectId = subjectId;
    paper->moduleId = QXOnlineMockExaminationDatasModel::kModuleId;
    // The paper takes its type and title from the first question.
    paper->questionType = paper->dataArray.front()->questionType;
    paper->subjectTitle = paper->dataArray.front()->subjectTitle;
    // The exam length is 0 when the lists proxy is missing or does not know the mock.
    paper->doTime = lists ? lists->getExamTimeWithId(subjectId) : 0;
    paper->dataMaterialsArray = std::move(parts);
    return paper;
}

// ---- answers --------------------------------------------------------------------------

std::optional<QXMocksAnswerMap> QXMocksExamHallProxy::readAnswers(const Owner& owner) {
    auto blob = database().read(QXMocksLocalDatabase::Table::Answers, owner);
    return blob ? answersOfArchive(*blob) : std::nullopt;
}

bool QXMocksExamHallProxy::writeAnswers(const Owner& owner, const QXMocksAnswerMap& answers) {
    // An empty map returns false without writing, which is why removeAnswerWithId archives and
    // writes by hand.
    if (answers.empty()) return false;
    auto blob = archiveOfAnswers(answers);
    return blob && database().write(QXMocksLocalDatabase::Table::Answers, owner, *blob);
}

QXMocksAnswerMap* QXMocksExamHallProxy::answersInMemory(const Owner& owner) {
    Mock mock{owner.userId, owner.subjectId};
    auto found = mAllAnswerViewModelMap.find(mock);
    if (found != mAllAnswerViewModelMap.end()) return &found->second;
    auto stored = readAnswers(owner);
    // A missing or empty stored map is not cached, so the next call reads the database again.
    if (!stored || stored->empty()) return nullptr;
    return &mAllAnswerViewModelMap.emplace(mock, std::move(*stored)).first->second;
}

bool QXMocksExamHallProxy::setAnswerMapViewModelWithId(long long subjectId,
                                                       const QXMocksUserAnswerViewModelPtr& record) {
    if (!record) return false;
    Owner owner = ownerOf(subjectId);
    QXMocksAnswerMap* answers = answersInMemory(owner);
    // With nothing cached or stored, an empty map is made for this user and mock before the record
    // is added.
    if (!answers) answers = &mAllAnswerViewModelMap[{owner.userId, owner.subjectId}];
    (*answers)[record->index] = record;
    return writeAnswers(owner, *answers);
}

bool QXMocksExamHallProxy::removeAnswerWithId(long long subjectId, long long index) {
    Owner owner = ownerOf(subjectId);
    QXMocksAnswerMap* answers = answersInMemory(owner);
    // Nothing is written when there is no map or no answer at that index.
    if (!answers || answers->erase(index) == 0) return false;
    // Written even when it leaves none: the row must not keep the choice taken back.
    auto blob = archiveOfAnswers(*answers);
    return blob && database().write(QXMocksLocalDatabase::Table::Answers, owner, *blob);
}

bool QXMocksExamHallProxy::setAnswerTimeWithId(long long subjectId, long long index, long long seconds) {
    Owner owner = ownerOf(subjectId);
    QXMocksAnswerMap* answers = answersInMemory(owner);
    if (!answers) return false;
    auto found = answers->find(index);
    // A missing index or a null record changes nothing and returns false.
    if (found == answers->end() || !found->second) return false;
    found->second->setDoTime(seconds);
    return writeAnswers(owner, *answers);
}

std::optional<QXMocksAnswerMap> QXMocksExamHallProxy::getAnswerMapViewModelWithId(long long subjectId) {
    QXMocksAnswerMap* answers = answersInMemory(ownerOf(subjectId));
    if (!answers) return std::nullopt;
    // Hands back a copy, so changes to it do not reach the cache.
    return *answers;
}

bool QXMocksExamHallProxy::forcedSaveAnswerWithSubjectId(long long subjectId) {
    Owner owner = ownerOf(subjectId);
    QXMocksAnswerMap* answers = answersInMemory(owner);
    // Rewrites the cached map as it stands. There is nothing to write when no answers exist or the
    // map is empty.
    return answers && writeAnswers(owner, *answers);
}

bool QXMocksExamHallProxy::insertAnswerToDBWithId(long long subjectId, const QXMocksAnswerMap& dataMap) {
    // Writes the given map straight to the database. The cached map in mAllAnswerViewModelMap is
    // not changed.
    return writeAnswers(ownerOf(subjectId), dataMap);
}

std::optional<QXMocksAnswerMap> QXMocksExamHallProxy::fetchSelectedAnswerWithId(long long subjectId) {
    // Reads the database directly and bypasses the cache.
    return readAnswers(ownerOf(subjectId));
}

bool QXMocksExamHallProxy::progressSavedWithId(long long subjectId) {
    return database().progressSaved(ownerOf(subjectId));
}

std::optional<fnd::WriteRefusal> QXMocksExamHallProxy::progressRefusalWithId(long long subjectId) {
    return database().progressRefusal(ownerOf(subjectId));
}

// ---- times ----------------------------------------------------------------------------

void QXMocksExamHallProxy::setStartExamUnixTime(unsigned long long seconds, long long subjectId) {
    auto& defaults = fnd::UserDefaults::standard();
    std::string key = startTimeKey(subjectId);
    // A start already stored and above kNoStartYet is kept, so entering the same mock again does
    // not move its start.
    if (static_cast<unsigned long long>(defaults.integerForKey(key)) > kNoStartYet) return;
    defaults.setObject(fnd::Value(seconds), key);
    defaults.synchronize();
}

unsigned long long QXMocksExamHallProxy::getStartExamUnixTimeWithSubjectId(long long subjectId) const {
    // The stored start is read back as an unsigned count of seconds.
    return static_cast<unsigned long long>(fnd::UserDefaults::standard().integerForKey(startTimeKey(subjectId)));
}

// ---- hand-in --------------------------------------------------------------------------

fnd::Dictionary QXMocksExamHallProxy::answerParameters(long long subjectId) {
    auto facade = WQClient::getInstance();
    auto lists = facade->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    auto clock = facade->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
    QXMocksHandInPayload payload;
    payload.subjectId = subjectId;
    // The start comes from user defaults, as recorded by setStartExamUnixTime.
    payload.startTime = getStartExamUnixTimeWithSubjectId(subjectId);
    payload.endTime = secondsNow();
    payload.examLength = lists ? lists->getExamTimeWithId(subjectId) : 0;
    if (payload.examLength <= 0) {
        // Entered before a list brought the mock (a link): the kept paper knows its length.
        auto paper = getOnlineExaminationDatasModelWithSubjectId(subjectId);
        payload.examLength = paper ? paper->doTime : 0;
    }
    // The remaining time is 0 when the clock proxy is missing.
    payload.remaining = clock ? clock->getExamSurplusTimeStrWithId(subjectId) : 0;
    // With no answers the hand-in carries an empty map.
    payload.answers = getAnswerMapViewModelWithId(subjectId).value_or(QXMocksAnswerMap{});
    return payload.dictionary();
}

void QXMocksExamHallProxy::userAssignmentWithParameters(long long subjectId, HandInCallback callback) {
    // Subject ids below 1 send nothing and call no callback.
    if (subjectId < 1) return;
    const Owner owner = ownerOf(subjectId);
    // The sitting's pass rides with the answer, and the answer comes whatever
    // becomes of the request (a failure if it is let go without one): the
    // sitting is never left marked as handing in, nor its sender waiting.
    auto pass = mHandInsOut.take({owner.userId, owner.subjectId});
    ServerRequest{"onlineExam/handInExam", answerParameters(subjectId)}.send(
        ServerRequest::answeredEvenIfLost([pass, callback = std::move(callback)](const ServerAnswer& answer) {
            // The pass is landed before the callback runs, so the callback already sees the
            // sitting as no longer handing in.
            if (pass) pass->land();
            if (callback) callback(answer);
        }));
}

bool QXMocksExamHallProxy::handInOutWithId(long long subjectId) const {
    const Owner owner = ownerOf(subjectId);
    // True while mHandInsOut holds an entry for this user and mock.
    return mHandInsOut.contains({owner.userId, owner.subjectId});
}

// ---- questions and favourites -------------------------------------------------------------

void QXMocksExamHallProxy::userGetOneQuestionDetails(long long questionId, QuestionCallback callback) {
    ServerRequest{"question/getOne", fnd::Dictionary{{"questionId", questionId}}}.send(
        [callback = std::move(callback)](const ServerAnswer& answer) {
            // A failed request shows a toast and passes nullptr.
            if (!answer) {
                NavigationAccess::toastInTheMiddle("解析指定题目数据失败");
                if (callback) callback(nullptr);
                return;
            }
            auto question = QXJsonModel::modelWithDictionary<QXOnlineMockExaminationPapersModel>(answer->data());
            // An answer that does not parse as a question shows its own toast, and the callback
            // still runs, with a null question.
            if (!question) NavigationAccess::toastInTheMiddle("解析指定题目数据异常");
            if (callback) callback(question);
        });
}

void QXMocksExamHallProxy::userCollectionQuestionContent(const fnd::Value& parameters, FavouriteCallback callback) {
    postFavourite("remember/add", parameters, "收藏成功", "收藏失败", "收藏失败！", std::move(callback));
}

void QXMocksExamHallProxy::userCancelCollectionQuestionContent(const fnd::Value& parameters,
                                                               FavouriteCallback callback) {
    postFavourite("remember/cancel", parameters, "取消收藏成功", "取消收藏失败", "取消收藏失败！", std::move(callback));
}

void QXMocksExamHallProxy::postFavourite(std::string_view path, const fnd::Value& parameters, const char* done,
                                         const char* refused, const char* failed, FavouriteCallback callback) {
    // The loading indicator is shown before the request and hidden first thing in its answer, so
    // every answer removes it.
    makeLoadingActivity(navigationView(), std::string("加载中..."));
    ServerRequest{std::string(path), parameters}.send(
        [done, refused, failed, callback = std::move(callback)](const ServerAnswer& answer) {
            hideLoadingActivity(navigationView());
            // The outcome is read before the callback runs.
            bool succeeded = answer.ok();
            if (callback) callback(answer);
            // The toast shows the success text when the answer is ok, the refused text when the
            // server refused, and the failed text for any other error.
            NavigationAccess::toastInTheMiddle(succeeded ? done : answer.error().refused() ? refused : failed);
        });
}
