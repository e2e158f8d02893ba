// One recorded video as the server sends it inside other replies (the home
// feed's recommended videos, links that open a video). Every field is
// optional: a missing key leaves the default. Text fields hold text, a
// number the server sends for one becomes its decimal text; `evaluate` and
// `totalScore` are ratings, `duration` whole seconds (unsigned: a negative
// number reads as 0), `voteCount` likes; `playCount`, `commentCount` and
// `voteCount` take only counts (textfields::countOf: a negative or
// out-of-range one is refused and left out). `playObjectList` holds the
// play sources, one per quality, in server order; elements that are not
// objects are left out. Records are shared: a screen that changes a field
// (the play count, the likes) changes it for every holder. The router hands
// a video on as a QXJsonModel, which is why it keeps that base; the play
// sources are not among the archived fields (nothing archives a video).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "video/QXPlayObjecModel.h"

class QXVideoModel : public QXJsonModel {
public:
    fnd::Value videoId;
    fnd::Value videoTitle;
    fnd::Value videoScreenshot;  // cover picture address
    fnd::Value playCount;
    fnd::Value commentCount;
    fnd::Value videoIntro;
    float evaluate = 0;
    float totalScore = 0;
    std::uint64_t duration = 0;
    std::int64_t voteCount = 0;
    std::vector<QXPlayObjecModelPtr> playObjectList;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    // "mm:ss": the text the server sent under that key, else the duration's
    // minutes within the hour and seconds (3661 s → "01:01"), kept once made.
    const fnd::Value& durationFormated();
    static std::string timeformatFromSeconds(std::uint64_t seconds);

    QD_DESCRIBED_CODING(QXVideoModel)
    BOOST_DESCRIBE_CLASS(QXVideoModel, (QXJsonModel),
                         (videoId, videoTitle, videoScreenshot, playCount, commentCount, videoIntro), (), ())

private:
    fnd::Value _durationFormated;
};

using QXVideoModelPtr = std::shared_ptr<QXVideoModel>;
