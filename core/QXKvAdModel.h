// One banner of the home feed ("kvAdList"): its picture (a path under the
// feed's `baseKvUrl`), caption, address and the in-app command a tap sends
// as the body of "kInterceptionRequestionCommandNotification". Every entry is
// optional text under its field's name: a missing one leaves its field nil, a
// number arrives as its decimal text. `toDictionary()` gives the entries back.
#pragma once

#include <memory>

#include "core/QXJsonModel.h"

class QXKvAdModel : public QXJsonModel {
public:
    fnd::Value imagePath;
    fnd::Value linkUrl;
    fnd::Value kvAdId;
    fnd::Value title;
    fnd::Value cmd;

    bool initWithDictionary(const fnd::Value& dictionary) override;
    // The banner filled from the dictionary; nothing when it is no dictionary.
    static std::shared_ptr<QXKvAdModel> modelWithDictionary(const fnd::Value& dictionary) {
        return QXJsonModel::modelWithDictionary<QXKvAdModel>(dictionary);
    }

    QD_DESCRIBED_CODING(QXKvAdModel)
    BOOST_DESCRIBE_CLASS(QXKvAdModel, (QXJsonModel), (imagePath, linkUrl, kvAdId, title, cmd), (), ())
};
