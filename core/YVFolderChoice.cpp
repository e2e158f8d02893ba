/*
 * Reads the switch afresh on each call; a stored "1" or 1 opens the chooser.
 */
#include "core/YVFolderChoice.h"

#include "platform/foundation/UserDefaults.h"

bool YVFolderChoice::opensChooser() {
    return fnd::UserDefaults::standard().objectForKey(kSwitchKey).integerValue() == 1;
}
