// A view a collection view reuses by identifier: section headers and
// footers (supplementary views), and the base of its cells.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class CollectionReusableView : public View {
public:
    CollectionReusableView() = default;
    explicit CollectionReusableView(const Rect& frame) : View(frame) {}

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    // Called when the collection view hands the view out again.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

using CollectionReusableViewPtr = std::shared_ptr<CollectionReusableView>;

}  // namespace ui
