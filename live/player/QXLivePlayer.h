// The live room's live-stream player: the platform's player as it is. Its
// status and error messages go to the delegate on the UI thread.
#pragma once

#include "platform/media/LiveStreamPlayer.h"

class QXLivePlayer : public media::LiveStreamPlayer {
public:
    using media::LiveStreamPlayer::LiveStreamPlayer;
    std::string className() const override { return "QXLivePlayer"; }
};
