/*
 * Keeps one process-wide audio session whose category can only be one of the three known names;
 * any other name fails and leaves the current category unchanged.
 */
#include "platform/media/AudioSession.h"

namespace media {

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

fnd::Result<void, std::string> AudioSession::setCategory(const std::string& category) {
    for (const char* known :
         {AVAudioSessionCategoryAmbient, AVAudioSessionCategorySoloAmbient, AVAudioSessionCategoryPlayback}) {
        if (category == known) {
            category_ = category;
            return {};
        }
    }
    return fnd::failure("no audio session category " + category);
}

}  // namespace media
