// The play log of one detail screen: when the screen was opened ("playTime",
// "yyyy-MM-dd HH:mm:ss" in the device's zone), which video ("videoId") and
// how far playback got ("duration", seconds, the player's position at
// close). A record is tested (a position that is no number, no id or no
// time: dropped silently), queued and sent through "log/uploadVideoLog"; a
// valid reply takes it off the pending list, a refused one leaves it there
// and nothing retries it; one whose login session ended meanwhile is taken
// off (never sent again under another login). Every finished record also posts
// "QX_NEED_RELOAD_VIDEO_PLAY_COUNT" {videoId, plusCount 1}, whatever the
// test said, so the home feed counts the play.
//
// Following another video in the same screen finishes the record of the
// video left (its id, its opening time, its position) before a new record
// starts for the new one, so the server never gets one video's id with
// another's position, and each video watched is counted once.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXVideoPlayLog : public fnd::Object {
public:
    static constexpr const char* kPlayCountNotification = "QX_NEED_RELOAD_VIDEO_PLAY_COUNT";

    // A new record for the video, opened now; the id is left out when empty.
    void start(const std::string& videoId, fnd::Date openedAt);
    // The record so far.
    const fnd::Value& playLog() const { return playLog_; }
    // Sets the position, hands a copy of the record to the upload and posts
    // the play count of the video shown.
    void finish(double position, const std::string& shownVideoId);
    // Finishes the record of the video left at its position and starts one for the next.
    void switchTo(const std::string& nextVideoId, double positionLeft, fnd::Date now);

    // Tests one record and queues it for upload.
    void uploadPlayLogWithDictionary(const fnd::Value& record);
    // Sends every pending record.
    void uploadPlayLog();
    std::vector<fnd::Value> pendingRecords() const;

    static bool passes(const fnd::Value& record);

private:
    struct Pending {
        std::uint64_t number;
        fnd::Value record;
        bool sending = false;  // a record already under way is not sent twice
    };
    // `done`: the record leaves the pending list.
    void uploadAnswered(std::uint64_t number, bool done);

    fnd::Value playLog_ = fnd::Dictionary{};
    std::vector<Pending> mPlaylogList;
    std::uint64_t nextNumber_ = 0;
};
