// One news column the home feed offers as a shortcut: its id (what the news
// list selects) and its display name, both optional text.
#pragma once

#include <memory>

#include "core/QXJsonModel.h"

class QXNewsColumnModel : public QXJsonModel {
public:
    fnd::Value newsTypeId;
    fnd::Value newsName;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXNewsColumnModel)
    BOOST_DESCRIBE_CLASS(QXNewsColumnModel, (QXJsonModel), (newsTypeId, newsName), (), ())
};

using QXNewsColumnModelPtr = std::shared_ptr<QXNewsColumnModel>;
