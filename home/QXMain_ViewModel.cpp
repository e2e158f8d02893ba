#include "home/QXMain_ViewModel.h"

#include "account/QXEnvelopeRequest.h"
#include "home/QXMainModel.h"

QD_REGISTER_CLASS(QXMain_ViewModel);

std::shared_ptr<QXMain_ViewModel> QXMain_ViewModel::sharedViewModel() {
    static const auto instance = std::make_shared<QXMain_ViewModel>();
    return instance;
}

net::DataTaskPtr QXMain_ViewModel::requestGetIndexWithCompleted(Completion completed) {
    return QXEnvelopeRequest::post(
        "index/newIndex", fnd::Value(fnd::Dictionary{}),
        [](const fnd::Value& reply) { return fnd::Value(QXMainModel::modelWithData(reply["data"])); },
        std::move(completed));
}
