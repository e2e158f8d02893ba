#include "video/QXVideoModel.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"

#include <algorithm>

QD_REGISTER_CLASS(QXVideoModel);

bool QXVideoModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    textfields::convertDescribedFields(*this, textfields::onlyText);
    if (dictionary["evaluate"].isNumber()) evaluate = dictionary["evaluate"].floatValue();
    if (dictionary["totalScore"].isNumber()) totalScore = dictionary["totalScore"].floatValue();
    if (dictionary["duration"].isNumber())
        duration = static_cast<std::uint64_t>(std::max<long long>(dictionary["duration"].integerValue(), 0));
    if (dictionary["voteCount"].isNumber()) voteCount = dictionary["voteCount"].integerValue();
    _durationFormated = textfields::onlyText(dictionary["durationFormated"]);
    return true;
}

const fnd::Value& QXVideoModel::durationFormated() {
    if (_durationFormated.isNil()) _durationFormated = timeformatFromSeconds(duration);
    return _durationFormated;
}

std::string QXVideoModel::timeformatFromSeconds(std::uint64_t seconds) {
    const auto minutes = static_cast<long>((seconds % 3600) / 60);
    const auto rest = static_cast<long>(seconds % 60);
    return fnd::format("%02ld:%02ld", minutes, rest);
}
