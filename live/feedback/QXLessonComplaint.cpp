/*
 * Builds the lesson complaint body and posts it through the client's facade notification.
 */
#include "live/feedback/QXLessonComplaint.h"

#include "core/WQClient.h"

fnd::Value lessonComplaintBody(const std::string& lessonId, const std::string& content) {
    long long lesson = fnd::Value(lessonId).integerValue();
    // An id of "42" sends 42; an id whose integer value is 0 or less sends -1.
    return fnd::Dictionary{{"lessonId", lesson >= 1 ? lesson : -1LL}, {"content", content}};
}

void sendLessonComplaint(const std::string& lessonId, const std::string& content) {
    WQClient::getInstance()->sendNotification("kCollectionSystemInfoToServer", lessonComplaintBody(lessonId, content));
}
