// The editors' answer to something the candidate sent (scene
// "YVMessageDetailViewController" of "Main"): a feedback (type 4), a
// question correction (1) or a lesson correction (2). Opened with the
// message dictionary by the message lists and by the push handling (which
// says so with `ispush`). The page is asked again on every appearance:
// "suggestion/back" for a feedback (by the message's "id" once after a push,
// else by its "suggestionId"), "sysmsg/getMsg" otherwise. It shows what was
// sent and when, up to three pictures of a feedback, and the answer with its
// date; a correction's answer leads on to the corrected question or lesson.
#pragma once

#include <memory>

#include "core/MessageDetailPage.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class YVMessageDetailViewController : public ui::ViewController, public MessageDetailPage {
public:
    static constexpr double kTextWidth = 300;
    static constexpr double kPictureStripHeight = 80;

    void setDic(const fnd::Value& message) override { dic = message; }
    void setIspush(bool value) override { ispush = value; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void createUI();
    void see();

    // "提交于…" / "回复于…" with the date as "yyyy年MM月dd日".
    static std::string dayText(std::uint64_t secondsSince1970);

    fnd::Value dic;
    bool ispush = false;
    fnd::Value data;

    std::weak_ptr<ui::ScrollView> scroll;
    std::weak_ptr<ui::Label> jiucuoType;
    std::weak_ptr<ui::View> jiucuoView;
    std::weak_ptr<ui::Label> jiucuoDate;
    std::weak_ptr<ui::Label> jiucuoCount;
    std::weak_ptr<ui::View> imgView;
    std::weak_ptr<ui::View> huifuView;
    std::weak_ptr<ui::Label> huifuDate;
    std::weak_ptr<ui::Label> huifuContent;
    std::weak_ptr<ui::Button> seeBtn;

    static void outlets(ui::OutletTable<YVMessageDetailViewController>& table);

private:
    long type() const;
    // Lays a text block out: the label at 14 points, 300 wide at (10, 35); the block h + 45 high at y.
    static double layBlock(const std::shared_ptr<ui::View>& block, const std::shared_ptr<ui::Label>& label,
                           const std::string& text, double y);
};
