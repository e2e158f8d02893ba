/*
 * Reads one video record from a server dictionary. The base reads the described fields, which are
 * then turned to text. The numeric fields are read keeping their defaults, counts that fail the
 * count test are cleared, and the play sources are parsed. The formatted duration is the server's
 * text, or is made from the duration on first request.
 */
#include "video/QXVideoModel.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXVideoModel);

bool QXVideoModel::initWithDictionary(const fnd::Value& dictionary) {
    // If the base refuses the dictionary, the whole record is refused.
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    // Must come after the base reading, since it converts the fields that reading filled.
    textfields::convertDescribedFields(*this, textfields::onlyText);
    evaluate = videofields::real(dictionary["evaluate"], evaluate);
    totalScore = videofields::real(dictionary["totalScore"], totalScore);
    duration = videofields::count(dictionary["duration"], duration);
    voteCount = static_cast<std::int64_t>(videofields::count(dictionary["voteCount"], voteCount));
    // Counts sent as text or number alike; a refused one is left out.
    if (!textfields::countOf(dictionary["playCount"])) playCount = fnd::Value();
    if (!textfields::countOf(dictionary["commentCount"])) commentCount = fnd::Value();
    playObjectList = videofields::list<QXPlayObjecModel>(dictionary["playObjectList"]);
    _durationFormated = textfields::onlyText(dictionary["durationFormated"]);
    return true;
}

const fnd::Value& QXVideoModel::durationFormated() {
    // Nil only when the server sent no text. The made text is then cached, so a later change to
    // duration does not show.
    if (_durationFormated.isNil()) _durationFormated = timeformatFromSeconds(duration);
    return _durationFormated;
}

std::string QXVideoModel::timeformatFromSeconds(std::uint64_t seconds) {
    // Hours are dropped: 3725 s gives 125 s within the hour, so 2 minutes and 5 seconds, shown as
    // "02:05".
    const auto minutes = static_cast<long>((seconds % 3600) / 60);
    const auto rest = static_cast<long>(seconds % 60);
    return fnd::format("%02ld:%02ld", minutes, rest);
}
