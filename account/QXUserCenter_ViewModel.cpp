#include "account/QXUserCenter_ViewModel.h"


#include "account/QXQuestionModel.h"
#include "account/QXUserCenterInfoModel.h"
#include "core/JWHTTPSessionManager.h"

QD_REGISTER_CLASS(QXUserCenter_ViewModel);

namespace {

using Completion = QXUserCenter_ViewModel::Completion;
using Mapping = std::function<fnd::Value(const fnd::Value& reply)>;

// Posts the request; the completion (when there is one) gets the envelope
// with `data` mapped from the reply, or the envelope of the error.
net::DataTaskPtr post(const char* path, fnd::Value parameters, Mapping mapping, Completion completed) {
    return JWHTTPSessionManager::sharedManager()->POST(
        path, parameters,
        [mapping, completed](const net::DataTaskPtr&, const fnd::Value& reply) {
            if (!completed) return;
            auto envelope = QXHttpObject::initWihResponseJson(reply);
            envelope->setData(mapping(reply));
            completed(envelope);
        },
        [completed](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            if (completed) completed(QXHttpObject::initWihNSError(error));
        });
}

fnd::Value userCentreRecord(const fnd::Value& reply) {
    return fnd::Value(QXUserCenterInfoModel::modelWithDictionary(reply["data"]));
}

fnd::Value questionList(const fnd::Value& reply) {
    fnd::Array models;
    for (const auto& entry : reply["data"]["commonQuestionList"].array()) {
        if (auto model = QXQuestionModel::modelWithDictionary(entry)) models.push_back(fnd::Value(model));
    }
    return fnd::Value(std::move(models));
}

}  // namespace

std::shared_ptr<QXUserCenter_ViewModel> QXUserCenter_ViewModel::sharedViewModel() {
    static const auto instance = std::make_shared<QXUserCenter_ViewModel>();
    return instance;
}

net::DataTaskPtr QXUserCenter_ViewModel::requestGetUserInfoWithUserId(const std::string& userId,
                                                                      Completion completed) {
    return post("userInfo/info", fnd::Value(fnd::Dictionary{{"userId", userId}}), userCentreRecord,
                std::move(completed));
}

net::DataTaskPtr QXUserCenter_ViewModel::requestGetQAWithPage(unsigned page, unsigned size, Completion completed) {
    fnd::Dictionary parameters{{"page", static_cast<long long>(page) + 1}, {"size", static_cast<long long>(size)}};
    return post("index/commonQuestion", fnd::Value(std::move(parameters)), questionList, std::move(completed));
}
