// What the two answer cards share. A card is the root of a navigation
// controller presented over a timed screen (its host); it shows every
// question as a numbered tile, answered (a saved answer under `subjectId`)
// or open, read from the saved-paper store when it is built, so a new card
// shows the answers at the moment it opens.
//
//   choose(tile)   closes the card and moves the host to the tile's question
//                  (the tile's number less 1: its position in the host's list)
//   jiaojuan       closes the card and asks the host for the hand-in, once the
//                  host is on top again, so its alerts show over it
//   back           closes the card
//
// While it is shown the card puts its "back" button on the navigation bar
// and keeps the analytics page "Exam_Card" open.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "questions/records/YVXingCeDetail.h"
#include "practice/timed/YVAnswerCardHost.h"

class YVAnswerCardViewController : public ui::ViewController {
public:
    void setData(std::vector<YVXingCeDetailPtr> questions) { data = std::move(questions); }
    void setSubjectId(const fnd::Value& id) { subjectId = id; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void choose(const fnd::ObjectPtr& sender);
    void jiaojuan(const fnd::ObjectPtr& sender);
    void back();

    std::vector<YVXingCeDetailPtr> data;
    fnd::Value subjectId;
    std::shared_ptr<ui::Button> backBtn;

protected:
    virtual std::string cardTitle() const = 0;
    // The timed screen beneath.
    virtual std::shared_ptr<YVAnswerCardHost> host() const = 0;
    // The host, else the top screen of the window's root navigation controller.
    std::shared_ptr<YVAnswerCardHost> hostOrTopScreen() const;
};
