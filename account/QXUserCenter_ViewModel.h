// The user centre's requests through the shared HTTP client: the record of
// one user ("userInfo/info") and pages of frequently asked questions
// ("index/commonQuestion"). It keeps no state. Each completion gets one
// envelope, whatever the reply code (a refusal reaches it through the
// error-code road), or the envelope of the transport error; a completion
// that is nothing is never called.
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "core/QXHttpObject.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXQuestionModel;

class QXUserCenter_ViewModel : public fnd::Object {
public:
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    // The one instance, made on first use.
    static std::shared_ptr<QXUserCenter_ViewModel> sharedViewModel();

    // The envelope's `data` is a QXUserCenterInfoModel (nothing when the reply has no "data").
    net::DataTaskPtr requestGetUserInfoWithUserId(const std::string& userId, Completion completed);
    // Pages count from 0 here and from 1 on the server. The envelope's `data`
    // is an array of QXQuestionModel (empty when the reply has no list).
    net::DataTaskPtr requestGetQAWithPage(unsigned page, unsigned size, Completion completed);
    // The request of that page, whose answer a screen takes directly.
    static ServerRequest qaRequest(unsigned page, unsigned size);
    // The questions of an accepted reply ("data"."commonQuestionList").
    static std::vector<std::shared_ptr<QXQuestionModel>> questionsOf(const fnd::Value& reply);
};
