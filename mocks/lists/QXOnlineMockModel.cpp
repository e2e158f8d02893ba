/*
 * Builds one online-mock record from a reply dictionary, reading each field by its own key. Ids,
 * times, statuses and counts go through integerValue, and texts are kept as the raw values.
 */
#include "mocks/lists/QXOnlineMockModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXOnlineMockModel);

std::shared_ptr<QXOnlineMockModel> QXOnlineMockModel::initWithDict(const fnd::Value& dict) {
    auto model = std::make_shared<QXOnlineMockModel>();
    // Both lambdas capture dict by reference and are used only within this call.
    auto integer = [&dict](const char* key) { return dict.safeObjectForKey(key).integerValue(); };
    auto text = [&dict](const char* key) { return dict.safeObjectForKey(key); };
    model->id_ = integer("id");
    model->questionSubjectId = integer("questionSubjectId");
    model->price = integer("price");
    model->startTime = integer("startTime");
    model->endTime = integer("endTime");
    // Sign-ups are a count: a negative or out-of-range number is refused.
    model->buyerCount = textfields::countOf(dict.safeObjectForKey("buyerCount")).value_or(model->buyerCount);
    model->userId = integer("userId");
    model->status = integer("status");
    model->updateTime = integer("updateTime");
    model->createTime = integer("createTime");
    // Texts stay fnd::Value, so absent ones remain nil, and a reader such as textOrEmpty decides
    // what to show.
    model->description_ = text("description");
    model->subjectTitle = text("subjectTitle");
    model->startStatus = integer("startStatus");
    model->doExamStatus = integer("doExamStatus");
    model->buyerStatus = integer("buyerStatus");
    model->examTime = text("examTime");
    model->shareUrl = text("shareUrl");
    model->author = text("author");
    model->leftHourToExam = integer("leftHourToExam");
    model->doTime = integer("doTime");
    return model;
}
