/*
 * Nib loading and logging for ReusePool's nib factories, kept out of the template header.
 */
#include "platform/ui/ReusePool.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"

namespace ui::reuse {

std::vector<fnd::ObjectPtr> loadNib(const std::string& nibName) { return Nib::loadNibNamed(nibName, nullptr); }

void logNibWithout(const std::string& list, const std::string& nibName, const std::string& kind) {
    fnd::log("%@: nib \"%@\" holds no %@", list, nibName, kind);
}

}  // namespace ui::reuse
