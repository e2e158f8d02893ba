// The session token of a login reply ("userToken"). The client never looks
// inside it: it is stored as JSON text and sent back as the userToken header.
#pragma once

#include "core/QXJsonModel.h"

class QXUserLoginTokenDataModel : public QXJsonModel {
public:
    fnd::Value time;
    fnd::Value token;
    fnd::Value uid;
    fnd::Value sign;
    fnd::Value rm;

    // Refuses a dictionary that lacks any of the five entries.
    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXUserLoginTokenDataModel)
    BOOST_DESCRIBE_CLASS(QXUserLoginTokenDataModel, (QXJsonModel), (time, token, uid, sign, rm), (), ())
};
