#include "account/YVSettingsCache.h"

#include "core/YVPlistFileManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/net/ImageCache.h"

namespace {

// The length of the saved answers' archive, as the store keeps them.
std::uintmax_t savedAnswersLength() {
    fnd::Value answers = YVPlistFileManager::kaoshiPlistFileRead();
    if (answers.isNil()) return 0;
    auto data = fnd::archivedDataWithRootObject(answers);
    return data ? data->size() : 0;
}

}  // namespace

void YVSettingsCache::measure(Measured done) {
    // The user defaults are read here, on the UI thread; only the files are measured on the worker.
    std::uintmax_t answers = savedAnswersLength();
    auto cache = net::ImageCache::sharedImageCache();
    fnd::DispatchQueue::background().async([cache, answers, done = std::move(done)] {
        std::uintmax_t bytes = cache->diskSize() + answers;
        fnd::dispatchAsyncMain([done, bytes] {
            if (done) done(bytes);
        });
    });
}

std::string YVSettingsCache::sizeText(std::uintmax_t bytes) {
    return fnd::format("%.2fM", static_cast<double>(bytes) * 9.5367431640625e-07);
}

void YVSettingsCache::clear() {
    YVPlistFileManager::removeAllUnfinishedPapers();
    net::ImageCache::sharedImageCache()->clearDisk();
}
