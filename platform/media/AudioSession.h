// The application's audio session as screens set it up: its category says
// how the application's sound meets other sound (the live room asks for
// playback, which keeps playing with the ringer switch off). Sound plays
// through the media layer's output whatever the category; the category is
// kept for what asks after it.
#pragma once

#include <string>

#include "platform/foundation/Result.h"

namespace media {

inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";

class AudioSession {
public:
    static AudioSession& sharedInstance();

    // The category, or an error (nothing changes) for a name that is none.
    fnd::Result<void, std::string> setCategory(const std::string& category);
    const std::string& category() const { return category_; }
    // Back to the category a process starts with (between tests).
    void reset() { category_ = AVAudioSessionCategorySoloAmbient; }

private:
    AudioSession() = default;
    std::string category_ = AVAudioSessionCategorySoloAmbient;
};

}  // namespace media
