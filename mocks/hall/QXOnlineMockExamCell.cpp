/*
 * A pager cell holding one question page (QXBaseExamView). The page is screen-sized until a
 * question arrives, and is then sized to the page's content. The cell keeps the subject id and
 * question index, so getAnswersMap can key the page's answer by them.
 */
#include "mocks/hall/QXOnlineMockExamCell.h"

#include "platform/ui/Screen.h"

QD_REGISTER_CLASS(QXOnlineMockExamCell);

QXOnlineMockExamCell::QXOnlineMockExamCell() {
    setReuseIdentifier(kReuseIdentifier);
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    mpScrollView_ = std::make_shared<QXBaseExamView>(ui::Rect{0, 0, screen.width, screen.height});
    mpScrollView_->setContentSize({screen.width, 2 * screen.height});
    contentView()->addSubview(mpScrollView_);
}

void QXOnlineMockExamCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // The page fills the content view, which the pager turns upright.
    mpScrollView_->setFrame(contentView()->bounds());
}

void QXOnlineMockExamCell::setDataModel(const QXOnlineMockExaminationDatasModelPtr& paper, long long index) {
    // Cells of any other type keep what they show.
    if (cellType != 0) return;
    mIndex = index;
    mSubjectId = paper ? paper->subjectId : 0;
    // A reused cell would otherwise keep the previous question's scroll position.
    mpScrollView_->setContentOffset({0, 0});
    mpScrollView_->setDataModel(paper, index);
    // Room below the last option, so it can be scrolled clear of the bars.
    mpScrollView_->setContentSize(
        {ui::Screen::mainScreen().bounds().size.width, mpScrollView_->contentHeight() + QXBaseExamView::kOptionsGap});
}

fnd::Dictionary QXOnlineMockExamCell::getAnswersMap() const {
    // Subject 12, question 3 gives {"12": {"3": answer}}.
    return fnd::Dictionary{
        {std::to_string(mSubjectId), fnd::Dictionary{{std::to_string(mIndex), mpScrollView_->getResultAnswers()}}}};
}
