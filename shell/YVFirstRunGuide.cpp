#include "shell/YVFirstRunGuide.h"

#include "platform/foundation/UserDefaults.h"

bool YVFirstRunGuide::isDue() {
    auto& defaults = fnd::UserDefaults::standard();
    return defaults.objectForKey(kFirstRunKey).isNil() || defaults.objectForKey(kSeenKey).isNil();
}

bool YVFirstRunGuide::beginIfDue() {
    auto& defaults = fnd::UserDefaults::standard();
    if (defaults.objectForKey(kFirstRunKey).isNil()) {
        defaults.setObject("1", "ISEnableChooseCollectField");
        defaults.synchronize();
        return true;
    }
    return defaults.objectForKey(kSeenKey).isNil();
}

void YVFirstRunGuide::finish() {
    auto& defaults = fnd::UserDefaults::standard();
    // Both or neither: a marker without "isFirst" would read as a first run again.
    fnd::UserDefaults::Batch batch(defaults);
    defaults.setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), kFirstRunKey);
    defaults.setObject("1", kSeenKey);
}
