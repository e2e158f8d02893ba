/*
 * Fetches a handed-in mock's analyses from the server and builds the records the analysis screen
 * pages: the whole paper, its wrongly answered questions, or one question at an index.
 * requestMocksExamAnalyzeWithParameters sends only the hand-in id, and assembleModelWithArray then
 * cuts the reply's question list by the caller's parameters. Both the all and the mistakes records
 * are kept on the proxy for getMistakeDataArray. requestUpdateAnalyzeData fetches given questions
 * again and hands them back keyed by id.
 */
#include "mocks/QXMocksReferenceAnalyzeProxy.h"

#include <algorithm>

#include "core/ServerRequest.h"
#include "core/WQClient.h"
#include "mocks/hall/QXMocksExamHallProxy.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeProxy);

void QXMocksReferenceAnalyzeProxy::requestMocksExamAnalyzeWithParameters(const fnd::Value& parameters,
                                                                         AnalyzeCallback callback) {
    // The hand-in alone names the questions; the rest only shapes the assembly.
    ServerRequest{kAnalysisPath, fnd::Dictionary{{"doQuestionId", parameters["doQuestionId"]}},
                  ServerRequest::Road::Client, ServerRequest::Data::Dictionary}
        .send(this, [this, parameters, callback = std::move(callback)](const ServerAnswer& answer) {
            // The record stays null when the request failed or the reply has no questionInfoList
            // array, so the callback gets nothing to show.
            QXOnlineMockAnalyzeModelPtr record;
            if (answer && answer->data()["questionInfoList"].isArray())
                record = assembleModelWithArray(questionsOf(answer->data()), parameters);
            if (callback) callback(record);
        });
}

void QXMocksReferenceAnalyzeProxy::requestUpdateAnalyzeData(const std::vector<long long>& questionIds,
                                                            RefreshCallback callback) {
    fnd::Array ids;
    for (long long id : questionIds) ids.push_back(id);
    ServerRequest{kRefreshPath, fnd::Dictionary{{"questionIds", std::move(ids)}}, ServerRequest::Road::Client,
                  ServerRequest::Data::Dictionary}
        .send(this, [callback = std::move(callback)](const ServerAnswer& answer) {
            if (!callback) return;
            // A failed request (nullopt) is told apart from a reply with no readable questions (an
            // empty map).
            if (!answer) {
                callback(std::nullopt);
                return;
            }
            QuestionsById byId;
            // A question id listed twice keeps its later entry.
            for (const auto& question : questionsOf(answer->data())) byId[question->questionId] = question;
            callback(byId);
        });
}

QXMocksReferenceAnalyzeProxy::Questions QXMocksReferenceAnalyzeProxy::questionsOf(const fnd::Value& data) {
    Questions questions;
    const fnd::Value list = data["questionInfoList"];
    if (!list.isArray()) return questions;
    // Elements no model can be built from are skipped, so the list may be shorter than the
    // reply's.
    for (const auto& element : list.array())
        if (auto question = QXJsonModel::modelWithDictionary<QXOnlineMockQuestionInfoListModel>(element))
            questions.push_back(std::move(question));
    return questions;
}

QXOnlineMockAnalyzeModelPtr QXMocksReferenceAnalyzeProxy::assembleModelWithArray(const Questions& questions,
                                                                                 const fnd::Value& parameters) {
    const long long subjectId = parameters["subjectId"].integerValue();
    const long long analyzeType = parameters["analyzeType"].integerValue();
    const long long index = parameters["index"].integerValue();

    std::vector<QXOnlineMockMaterialsModelPtr> parts;
    // Materials come from the exam hall proxy by subject; when that proxy isn't registered or has
    // none for the subject, parts stays empty.
    if (auto hall = WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy"))
        parts = hall->getMaterialsArrayWithSubjectId(subjectId).value_or(parts);
    // Every record built here takes its question type and subject title from the paper's first
    // question, the mistakes and one-question records included.
    const QXOnlineMockQuestionInfoListModel* first = questions.empty() ? nullptr : questions.front().get();
    auto record = [&](Questions list) {
        auto made = std::make_shared<QXOnlineMockAnalyzeModel>();
        made->subjectId = subjectId;
        made->doQuestionId = parameters["doQuestionId"].integerValue();
        made->materialDataArray = parts;
        if (first) {
            made->questionType = first->questionType;
            made->subjectTitle = first->subjectTitle;
        }
        made->dataArray = std::move(list);
        return made;
    };
    // Both records are kept on the proxy whatever type was asked for.
    auto all = record(questions);
    auto mistakes = record(spiltMistakeDataArray(questions));
    dataModel = all;
    dataMistakeModel = mistakes;

    if (analyzeType == kMistakeQuestions) return mistakes;
    if (analyzeType != kOneQuestion) return all;
    // For one question, index 3 of a 10-question paper gives a list holding only the fourth
    // question; index 10 or -1 gives nullopt and the whole result is null.
    auto cut = spiltArrayWithType(analyzeType, index, questions);
    if (!cut) return nullptr;
    return record(std::move(*cut));
}

QXMocksReferenceAnalyzeProxy::Questions QXMocksReferenceAnalyzeProxy::spiltMistakeDataArray(
    const Questions& questions) {
    Questions wrong;
    std::copy_if(questions.begin(), questions.end(), std::back_inserter(wrong),
                 [](const auto& question) { return question && !question->answeredRight(); });
    return wrong;
}

std::optional<QXMocksReferenceAnalyzeProxy::Questions> QXMocksReferenceAnalyzeProxy::spiltArrayWithType(
    long long analyzeType, long long index, const Questions& questions) {
    if (analyzeType == kMistakeQuestions) return spiltMistakeDataArray(questions);
    if (analyzeType != kOneQuestion) return questions;
    if (index < 0 || index >= static_cast<long long>(questions.size())) return std::nullopt;
    return Questions{questions[static_cast<std::size_t>(index)]};
}

QXMocksReferenceAnalyzeProxy::Questions QXMocksReferenceAnalyzeProxy::getMistakeDataArray() const {
    // With no mistakes record yet, the mistakes are cut from dataModel; with neither record, the
    // list is empty.
    if (dataMistakeModel) return dataMistakeModel->dataArray;
    return dataModel ? spiltMistakeDataArray(dataModel->dataArray) : Questions{};
}
