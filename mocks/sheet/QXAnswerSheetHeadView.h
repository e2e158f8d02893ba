// A part's heading on a sheet (nib "QXAnswerSheetHeadView"): the heading,
// and an arrow on a button that folds or opens the part. The button's tag
// says which section it folds (1000 + the section).
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"

class HeaderViewDelegate {
public:
    virtual ~HeaderViewDelegate() = default;
    virtual void headerViewBtnClick(const std::shared_ptr<ui::Button>& button) { (void)button; }
};

class QXAnswerSheetHeadView : public ui::CollectionReusableView {
public:
    static constexpr const char* kIdentifier = "QXAnswerSheetHeadView";

    using CollectionReusableView::CollectionReusableView;

    // The arrow for a folded or an open part.
    void setFolded(bool folded);

    std::weak_ptr<ui::Button> clickBtn;
    std::weak_ptr<ui::ImageView> TypeImage;
    std::weak_ptr<ui::Label> headLabel;
    std::weak_ptr<HeaderViewDelegate> delegate;

    void headTap(const std::shared_ptr<ui::Button>& sender);
    static void outlets(ui::OutletTable<QXAnswerSheetHeadView>& table);
};
