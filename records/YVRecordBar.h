// The bottom bar of the screens that show one question or one exam-point
// lesson (the note detail of a question, the lesson pager, the single lesson
// page): four buttons told apart by their tags (1 note, 2 favourite, 3 share,
// any other tag an error report), the note and favourite icons (tags 11, 12)
// and their captions (tags 21, 22), lit when the item has a note or is a
// favourite. Made from the nib "YVRecordBar" and laid along the bottom of
// the screen's view.
//
// A tap first asks the delegate whether there is an item to act on (nothing
// happens without one), then the reachability monitor: offline it shows the
// alert without title "网络君走了,亲" / "请稍后再试" and stops there. Only
// then does the delegate hear which action was chosen.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/View.h"

class YVRecordBar;

class YVRecordBarDelegate {
public:
    enum class Action { Note, Favourite, Share, ErrorReport };

    virtual ~YVRecordBarDelegate() = default;
    // Whether the screen holds an item the bar can act on (a screen still
    // loading, or one whose list came back empty, holds none).
    virtual bool recordBarHasItem(const YVRecordBar& bar) = 0;
    // The action chosen, once the screen holds an item and the network is there.
    virtual void recordBar_didChooseAction(YVRecordBar& bar, Action action) = 0;
};

class YVRecordBar : public ui::View {
public:
    using Action = YVRecordBarDelegate::Action;

    static constexpr long kNoteTag = 1;
    static constexpr long kFavouriteTag = 2;
    static constexpr long kShareTag = 3;
    static constexpr long kNoteIconTag = 11;
    static constexpr long kFavouriteIconTag = 12;
    static constexpr long kNoteCaptionTag = 21;
    static constexpr long kFavouriteCaptionTag = 22;
    static constexpr double kHeight = 50;
    static constexpr const char* kLitColour = "#23ACC4";
    static constexpr const char* kOfflineMessage = "网络君走了,亲";
    static constexpr const char* kOfflineButton = "请稍后再试";

    using View::View;

    // A bar from its nib, unlit, with the delegate (held weakly); nothing
    // when the nib cannot be read.
    static std::shared_ptr<YVRecordBar> make(const std::shared_ptr<YVRecordBarDelegate>& delegate);

    // Lays the bar along the bottom of the view, as wide as it and 50 high,
    // and keeps it there when the view changes size.
    void placeAlongBottom(const ui::ViewPtr& view);

    // The action a button's tag stands for.
    static Action actionForTag(long tag);

    // The note icon and caption: "footer_笔记_pressed.png" and #23ACC4 when
    // lit, "footer_笔记.png" and black when not; likewise the favourite's
    // with "footer_收藏".
    void setNoteLit(bool lit);
    void setFavouriteLit(bool lit);
    bool isNoteLit() const { return noteLit_; }
    bool isFavouriteLit() const { return favouriteLit_; }

    // The button with this tag (1 to 4), for scripts and tests.
    std::shared_ptr<ui::Button> buttonWithTag(long tag);

    // The buttons' action (`bottomClick:`): the checks above, then the delegate.
    void bottomClick(const std::shared_ptr<ui::Button>& sender);

    std::weak_ptr<YVRecordBarDelegate> delegate;

    static void outlets(ui::OutletTable<YVRecordBar>& table) { table.action("bottomClick:", &YVRecordBar::bottomClick); }

private:
    void light(long iconTag, long captionTag, const char* icon, bool lit);

    bool noteLit_ = false;
    bool favouriteLit_ = false;
};
