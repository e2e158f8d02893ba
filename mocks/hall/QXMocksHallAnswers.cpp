/*
 * Serves one paper's reads and picks to the question pages through the exam-hall proxy, which is
 * looked up afresh on every call. `record` checks the hand-in state, the paper the pick names and
 * its index. It then either removes the question's answer or builds a full record (clock seconds,
 * type, id, first category) and stores it. Both paths end in `checkSaved`, which turns the proxy's
 * saved state into the hall's callbacks.
 */
#include "mocks/hall/QXMocksHallAnswers.h"

#include "core/WQClient.h"
#include "mocks/clock/QXMocksTimeProxy.h"
#include "mocks/hall/QXMocksExamHallProxy.h"

namespace {

// Looked up at each call; when it is missing, reads give nil and picks are dropped.
std::shared_ptr<QXMocksExamHallProxy> hallData() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
}

}  // namespace

fnd::Value QXMocksHallAnswers::keptChoice(const fnd::Value&, long long index) const {
    auto data = hallData();
    if (!paper_ || !data) return {};
    auto answers = data->getAnswerMapViewModelWithId(paper_->subjectId);
    if (!answers) return {};
    auto found = answers->find(index);
    return found != answers->end() && found->second ? fnd::Value(found->second->userChoice) : fnd::Value();
}

bool QXMocksHallAnswers::takesPicks() const {
    auto data = hallData();
    return !paper_ || !data || !data->handInOutWithId(paper_->subjectId);
}

void QXMocksHallAnswers::record(const AnswerPick& pick) {
    auto data = hallData();
    if (!paper_ || !data || !takesPicks()) return;
    const long long subject = paper_->subjectId;
    // A pick that names no paper is taken as one of this paper's.
    if (!pick.paperId.isNil() && pick.paperId.integerValue() != subject) {
        if (onWrongPaper) onWrongPaper();
        return;
    }
    const long long index = pick.index;
    // A paper of 20 questions takes indexes 0 to 19.
    if (index < 0 || index >= static_cast<long long>(paper_->dataArray.size())) return;
    if (pick.userChoice.empty()) {
        data->removeAnswerWithId(subject, index);
        checkSaved(subject);
        return;
    }
    auto record = std::make_shared<QXMocksUserAnswerViewModel>();
    record->index = index;
    record->userChoice = pick.userChoice;
    auto timing = WQClient::getInstance()->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
    record->setDoTime(timing ? timing->secondsSpentOnQuestionWithId(subject, index) : pick.doTime);
    record->isRight = pick.isRight ? 1 : 0;
    if (const auto& question = paper_->dataArray[static_cast<size_t>(index)]) {
        record->setFunctionType(question->funcType);
        record->questionId = question->questionId;
        if (!question->categoryIds.empty()) record->categoryId = question->categoryIds.front().stringValue();
    }
    data->setAnswerMapViewModelWithId(subject, record);
    checkSaved(subject);
}

// Said once: every later pick fails the same way until the disk has room,
// and a status at each pick would cover the paper.
void QXMocksHallAnswers::checkSaved(long long subjectId) {
    auto data = hallData();
    if (!data) return;
    const bool saved = data->progressSavedWithId(subjectId);
    // Trace: unsaved, unsaved, saved, unsaved calls onUnsaved at the first and fourth checks only.
    const bool tell = !saved && !unsavedTold_;
    unsavedTold_ = !saved;
    if (tell && onUnsaved) onUnsaved();
    if (onWritten) onWritten();
}
