/*
 * Builds the live-course server requests and turns their replies into model records. Most calls
 * come in two forms. The raw form takes a ServerRequest callback. The request…With… form wraps a
 * completion with QXHttpObject::completing and a parser that picks records out of "data". The list
 * screens page through the plain request descriptions (courseListRequest, myCourseListRequest),
 * and lessonsRequest is described the same way. One shared instance, made on first use, serves
 * every caller.
 */
#include "live/QXLive_ViewModel.h"

#include "core/EnvelopeText.h"
#include "core/ServerRequest.h"
#include "live/LiveFields.h"
#include "live/QXLiveLessonListModel.h"
#include "live/QXLiveListModel.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLiveChatMessageComesModel.h"
#include "live/chat/QXLivePlaybackModel.h"

QD_REGISTER_CLASS(QXLive_ViewModel);

namespace {

// An optional text becomes a parameter only when it is set, so an unset value sends no key at all
// rather than an empty string.
void putText(fnd::Dictionary& parameters, const char* key, const std::optional<std::string>& text) {
    if (text) parameters.set(key, *text);
}

// A null record becomes the empty value, so a reply the model cannot be built from reaches the
// completion as nothing.
template <class T>
fnd::Value recordValue(const std::shared_ptr<T>& record) {
    return record ? fnd::Value(record) : fnd::Value();
}

// Wraps each record that livefields::list builds from the entry into an array value, in the order
// the list gives them.
template <class T, class Make>
fnd::Value listValue(const fnd::Value& entry, Make make) {
    fnd::Array records;
    for (const auto& record : livefields::list<T>(entry, make)) records.push_back(fnd::Value(record));
    return fnd::Value(std::move(records));
}

// The courses under `key` of "data"; nothing when "data" is no object or
// the entry no list, which the screens take for a page that did not come
// (an object without the entry is a page without courses).
fnd::Value courseList(const fnd::Value& reply, const char* key) {
    const fnd::Value data = reply["data"];
    if (!data.isDictionary()) return {};
    const fnd::Value list = data[key];
    // For example, data {"liveCourseList": 5} fails the whole page, while data {} reaches
    // listValue with a nil entry.
    if (!list.isNil() && !list.isArray()) return {};
    return listValue<QXLiveListModel>(list, QXLiveListModel::withDictionary);
}

fnd::Dictionary pageParameters(std::uint64_t page, std::uint64_t size) {
    // Pages count from zero here and from one on the server. For example, page 0 with size 20
    // sends page 1 and size 20.
    return {{"page", static_cast<long long>(page) + 1}, {"size", static_cast<long long>(size)}};
}

}  // namespace

std::shared_ptr<QXLive_ViewModel> QXLive_ViewModel::sharedViewModel() {
    // A function-local static is built once, on first use, and lives for the rest of the program,
    // so every caller shares one view model.
    static const auto instance = std::make_shared<QXLive_ViewModel>();
    return instance;
}

ServerRequest QXLive_ViewModel::courseListRequest(std::uint64_t page, std::uint64_t size) {
    return ServerRequest{"api/liveCourse/list", fnd::Value(pageParameters(page, size))};
}

ServerRequest QXLive_ViewModel::myCourseListRequest(std::uint64_t page, std::uint64_t size) {
    // Takes the same paging parameters as the course list; only the path differs, and this one has
    // no "api/" prefix.
    return ServerRequest{"livePersonal/myCourse/list", fnd::Value(pageParameters(page, size))};
}

// An unset course id sends an empty parameter set.
ServerRequest QXLive_ViewModel::lessonsRequest(const std::optional<std::string>& courseId) {
    fnd::Dictionary parameters;
    putText(parameters, "courseId", courseId);
    return ServerRequest{"livePersonal/lessons", fnd::Value(std::move(parameters))};
}

net::DataTaskPtr QXLive_ViewModel::requestGetLiveCourseListWithPage(std::uint64_t page, std::uint64_t size,
                                                                    Completion completed) {
    // Both course lists share one parser; only the key read under "data" differs, matching each
    // request.
    return courseListRequest(page, size)
        .send(QXHttpObject::completing(std::move(completed),
                                       [](const fnd::Value& reply) { return courseList(reply, "liveCourseList"); }));
}

net::DataTaskPtr QXLive_ViewModel::requestGetLiveMyLessonListWithPage(std::uint64_t page, std::uint64_t size,
                                                                      Completion completed) {
    return myCourseListRequest(page, size)
        .send(QXHttpObject::completing(std::move(completed),
                                       [](const fnd::Value& reply) { return courseList(reply, "myCourseList"); }));
}

net::DataTaskPtr QXLive_ViewModel::requestLessonsListWithId(const std::optional<std::string>& courseId,
                                                            Completion completed) {
    return lessonsRequest(courseId).send(QXHttpObject::completing(std::move(completed), [](const fnd::Value& reply) {
        // The lessons are read from data.lessonsData. Whatever withDictionary returns is passed
        // on, and a null model becomes the empty value.
        return recordValue(QXLiveLessonListModel::withDictionary(reply["data"]["lessonsData"]));
    }));
}

net::DataTaskPtr QXLive_ViewModel::requestLessonLiveInfoWithId(const std::optional<std::string>& lessonId,
                                                               Completion completed) {
    return requestLessonLiveInfo(lessonId, QXHttpObject::completing(std::move(completed), [](const fnd::Value& reply) {
                                     return recordValue(livePlayOf(reply["data"]));
                                 }));
}

net::DataTaskPtr QXLive_ViewModel::requestLessonLiveInfo(const std::optional<std::string>& lessonId,
                                                         ServerRequest::Callback answered) {
    // The enter-room call sends the lesson id as a number. The text id is converted with
    // integerValue, so "345" sends 345, and an unset id sends 0.
    const long long number = lessonId ? fnd::Value(*lessonId).integerValue() : 0;
    return ServerRequest{"api/liveCourse/enterRoom", fnd::Dictionary{{"lessonId", number}}}.send(std::move(answered));
}

QXLiveLivePlayModelPtr QXLive_ViewModel::livePlayOf(const fnd::Value& data) {
    return QXLiveLivePlayModel::withDictionary(data);
}

net::DataTaskPtr QXLive_ViewModel::requestChatListWithLessonId(std::int64_t lessonId, std::int64_t lastTime,
                                                               std::int64_t page, std::uint64_t size,
                                                               Completion completed) {
    // Each message from chatLogMessages is wrapped as a value, in the order it is returned.
    return requestChatList(lessonId, lastTime, page, size,
                           QXHttpObject::completing(std::move(completed), [](const fnd::Value& reply) {
                               fnd::Array records;
                               for (const auto& message : chatLogMessages(reply["data"]))
                                   records.push_back(fnd::Value(message));
                               return fnd::Value(std::move(records));
                           }));
}

net::DataTaskPtr QXLive_ViewModel::requestChatList(std::int64_t lessonId, std::int64_t lastTime, std::int64_t page,
                                                   std::uint64_t size, ServerRequest::Callback answered) {
    // lastTime goes out under the key "milliseconds". A negative page leaves out the page key,
    // while size is always sent: page −1 with size 50 sends only lessonId, milliseconds and size.
    fnd::Dictionary parameters{{"lessonId", static_cast<long long>(lessonId)},
                               {"milliseconds", static_cast<long long>(lastTime)}};
    if (page >= 0) parameters.set("page", static_cast<long long>(page));
    parameters.set("size", static_cast<long long>(size));
    return ServerRequest{"chatlog/liveChatLog", fnd::Value(std::move(parameters))}.send(std::move(answered));
}

std::vector<QXLiveChatMessageComesModelPtr> QXLive_ViewModel::chatLogMessages(const fnd::Value& data) {
    return livefields::list<QXLiveChatMessageComesModel>(data["chatLogDatas"],
                                                         QXLiveChatMessageComesModel::objectWithKeyValues);
}

net::DataTaskPtr QXLive_ViewModel::requestLessonPlayBackWithId(const std::optional<std::string>& lessonId,
                                                               Completion completed) {
    return requestLessonPlayBack(lessonId, QXHttpObject::completing(std::move(completed), [](const fnd::Value& reply) {
                                     return recordValue(playbackOf(reply["data"]));
                                 }));
}

net::DataTaskPtr QXLive_ViewModel::requestLessonPlayBack(const std::optional<std::string>& lessonId,
                                                         ServerRequest::Callback answered) {
    fnd::Dictionary parameters;
    // Unlike enterRoom, the playback call sends the lesson id as the text it came as, and leaves
    // it out when unset.
    putText(parameters, "lessonId", lessonId);
    return ServerRequest{"liveLesson/playback", fnd::Value(std::move(parameters))}.send(std::move(answered));
}

QXLivePlaybackModelPtr QXLive_ViewModel::playbackOf(const fnd::Value& data) {
    return QXLivePlaybackModel::objectWithKeyValues(data);
}

net::DataTaskPtr QXLive_ViewModel::requestUserCredentialsWithAccount(const std::optional<std::string>& account,
                                                                     const std::optional<std::string>& password,
                                                                     const std::optional<std::string>& platform,
                                                                     Completion completed) {
    // This form is the only one here called without a parser.
    return requestUserCredentials(account, password, platform, QXHttpObject::completing(std::move(completed)));
}

net::DataTaskPtr QXLive_ViewModel::requestUserCredentials(const std::optional<std::string>& account,
                                                          const std::optional<std::string>& password,
                                                          const std::optional<std::string>& platform,
                                                          ServerRequest::Callback answered) {
    // Each of account, password and platform is sent only when set. The root screen passes an
    // unset account and password for logins other than "user".
    fnd::Dictionary parameters;
    putText(parameters, "account", account);
    putText(parameters, "password", password);
    putText(parameters, "platform", platform);
    return ServerRequest{"credentials/generate", fnd::Value(std::move(parameters))}.send(std::move(answered));
}

// All failure messages come from the shared envelope helper, so list, lesson and credential
// failures are worded the same way.
std::string QXLive_ViewModel::failureText(const ServerError& error) { return envelopeFailureText(error); }
