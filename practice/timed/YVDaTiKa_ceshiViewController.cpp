/*
 * Builds the timed test's card once, in viewDidLoad: one tile per question laid out in a single
 * grid inside the scroll view, each marked answered or open from a single read of the saved
 * answers and each wired to choose. The tiles are kept in tiles_ for tiles(); nothing refreshes
 * them after load.
 */
#include "practice/timed/YVDaTiKa_ceshiViewController.h"

#include "questions/pages/YVSavedAnswers.h"
#include "practice/timed/YVAnswerCardParts.h"
#include "questions/grid/YVAnswerGrid.h"

QD_REGISTER_UI_CLASS(YVDaTiKa_ceshiViewController);

void YVDaTiKa_ceshiViewController::outlets(ui::OutletTable<YVDaTiKa_ceshiViewController>& outletTable) {
    outletTable.outlet("bgScrollView", &YVDaTiKa_ceshiViewController::bgScrollView)
        .action("jiaojuan:", &YVDaTiKa_ceshiViewController::jiaojuan);
}

void YVDaTiKa_ceshiViewController::viewDidLoad() {
    YVAnswerCardViewController::viewDidLoad();
    auto scroll = bgScrollView.lock();
    // Without the scroll view outlet no tiles are built and tiles_ stays empty.
    if (!scroll) return;
    const auto answered = YVSavedAnswers::answeredQuestionIds(subjectId);
    auto me = self<YVAnswerCardViewController>();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const long position = static_cast<long>(i);
        auto tile = YVDaTiView3::withFrame({0, 0, YVAnswerGrid::kTile, YVAnswerGrid::kTile});
        // The frame follows the question's position in the list, and the number shown is position
        // + 1, so data[0] shows 1 and choose maps it back to row 0.
        tile->setFrame(YVAnswerGrid::frameAt(position));
        scroll->addSubview(tile);
        tile->addTarget(me, &YVAnswerCardViewController::choose, ui::ControlEvent::TouchUpInside);
        tile->show(YVAnswerCardParts::isAnswered(data[i].get(), answered) ? YVAnswerTile::State::Answered
                                                                          : YVAnswerTile::State::Open,
                   position + 1);
        tiles_.push_back(tile);
    }
    // The content is made as tall as the grid for all the questions, so the last row can scroll
    // into view.
    scroll->setContentSize({scroll->bounds().size.width, YVAnswerGrid::heightFor(static_cast<long>(data.size()))});
}
