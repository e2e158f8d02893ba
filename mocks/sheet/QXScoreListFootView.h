// The empty footer under a score sheet's last part (nib "QXScoreListFootView").
#pragma once

#include "platform/ui/CollectionReusableView.h"

class QXScoreListFootView : public ui::CollectionReusableView {
public:
    static constexpr const char* kIdentifier = "QXScoreListFootView";
    using CollectionReusableView::CollectionReusableView;
};
