/*
 * Wraps the user-centre and common-question endpoints. Each request is a ServerRequest whose reply
 * a parser turns into the value handed to QXHttpObject::completing. Every caller shares the one
 * instance from sharedViewModel. The paged question list also calls qaRequest and questionsOf
 * directly.
 */
#include "account/QXUserCenter_ViewModel.h"

#include "account/QXQuestionModel.h"
#include "account/QXUserCenterInfoModel.h"
#include "core/ServerRequest.h"

QD_REGISTER_CLASS(QXUserCenter_ViewModel);

namespace {

fnd::Value userCentreRecord(const fnd::Value& reply) {
    // A reply whose data is not a dictionary yields a null record wrapped in the value.
    return fnd::Value(QXUserCenterInfoModel::modelWithDictionary(reply["data"]));
}

fnd::Value questionList(const fnd::Value& reply) {
    fnd::Array models;
    for (const auto& model : QXUserCenter_ViewModel::questionsOf(reply)) models.push_back(fnd::Value(model));
    return fnd::Value(std::move(models));
}

}  // namespace

std::shared_ptr<QXUserCenter_ViewModel> QXUserCenter_ViewModel::sharedViewModel() {
    // Created once, on the first call; C++ makes this function-local static initialisation
    // thread-safe.
    static const auto instance = std::make_shared<QXUserCenter_ViewModel>();
    return instance;
}

net::DataTaskPtr QXUserCenter_ViewModel::requestGetUserInfoWithUserId(const std::string& userId, Completion completed) {
    return ServerRequest{"userInfo/info", fnd::Dictionary{{"userId", userId}}}.send(
        QXHttpObject::completing(std::move(completed), userCentreRecord));
}

net::DataTaskPtr QXUserCenter_ViewModel::requestGetQAWithPage(unsigned page, unsigned size, Completion completed) {
    return qaRequest(page, size).send(QXHttpObject::completing(std::move(completed), questionList));
}

ServerRequest QXUserCenter_ViewModel::qaRequest(unsigned page, unsigned size) {
    // Callers count pages from 0 and page + 1 is sent: page 0 goes out as 1, page 2 as 3.
    fnd::Dictionary parameters{{"page", static_cast<long long>(page) + 1}, {"size", static_cast<long long>(size)}};
    return ServerRequest{"index/commonQuestion", std::move(parameters)};
}

std::vector<std::shared_ptr<QXQuestionModel>> QXUserCenter_ViewModel::questionsOf(const fnd::Value& reply) {
    std::vector<std::shared_ptr<QXQuestionModel>> models;
    // Entries that do not parse are skipped, so the result can be shorter than the server's list.
    for (const auto& entry : reply["data"]["commonQuestionList"].array()) {
        if (auto model = QXQuestionModel::modelWithDictionary(entry)) models.push_back(model);
    }
    return models;
}
