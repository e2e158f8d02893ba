// One play source of a video: its quality label ("240P", "450P", "640P",
// "720P" are the ones the player offers) and the address of the media at
// that quality. Both optional text.
#pragma once

#include <memory>

#include "core/QXJsonModel.h"

class QXPlayObjecModel : public QXJsonModel {
public:
    fnd::Value vtype;
    fnd::Value vurl;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXPlayObjecModel)
    BOOST_DESCRIBE_CLASS(QXPlayObjecModel, (QXJsonModel), (vtype, vurl), (), ())
};

using QXPlayObjecModelPtr = std::shared_ptr<QXPlayObjecModel>;
