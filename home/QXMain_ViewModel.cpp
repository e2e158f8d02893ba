/*
 * Builds the home feed request and, in the envelope form, converts the reply's "data" into the
 * envelope's model before the completion sees it.
 */
#include "home/QXMain_ViewModel.h"

#include "core/ServerRequest.h"
#include "home/QXMainModel.h"

QD_REGISTER_CLASS(QXMain_ViewModel);

std::shared_ptr<QXMain_ViewModel> QXMain_ViewModel::sharedViewModel() {
    // A function-local static: C++ makes it once, on the first call, and guards that first
    // initialization against concurrent callers.
    static const auto instance = std::make_shared<QXMain_ViewModel>();
    return instance;
}

net::DataTaskPtr QXMain_ViewModel::requestGetIndexWithCompleted(Completion completed) {
    // The lambda maps each reply to the envelope's data value: a QXMainModel built from "data", or
    // an empty value when isFeed rejects it.
    return requestGetIndex(QXHttpObject::completing(std::move(completed), [](const fnd::Value& reply) {
        const fnd::Value& data = reply["data"];
        return QXMainModel::isFeed(data) ? fnd::Value(QXMainModel::modelWithData(data)) : fnd::Value();
    }));
}

net::DataTaskPtr QXMain_ViewModel::requestGetIndex(ServerRequest::Callback answered) {
    return ServerRequest{"index/newIndex", fnd::Dictionary{}}.send(std::move(answered));
}
