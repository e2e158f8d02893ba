// The teacher channel a video belongs to. Text fields optional;
// `fansCount` the subscribers (unsigned, changed by one in place after a
// follow); `channelUserList` its teachers; `tagList` kept as received.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "account/QXUserModel.h"
#include "core/QXJsonModel.h"

class QXChannelModel : public QXJsonModel {
public:
    fnd::Value channelId;
    fnd::Value channelName;
    fnd::Value icon;
    fnd::Value background;
    fnd::Value evaluate;
    fnd::Value intro;
    std::uint64_t fansCount = 0;
    bool subscibeStatus = false;
    std::vector<std::shared_ptr<QXUserModel>> channelUserList;
    fnd::Value tagList;  // an array as received, else nil

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXChannelModel)
    BOOST_DESCRIBE_CLASS(QXChannelModel, (QXJsonModel), (channelId, channelName, icon, background, evaluate, intro), (),
                         ())
};

using QXChannelModelPtr = std::shared_ptr<QXChannelModel>;
