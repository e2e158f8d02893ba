/*
 * Drives one chain of old-style requests for a practice start, each step's answer calling the next
 * method and the last calling `finish`. `resume` runs saved position, then "do/latestNo", then the
 * count; `count` runs the count alone. Each pending request holds a shared pointer to the resume,
 * which keeps it alive until its final step. The outcome is filled in step by step and handed to
 * `done_` exactly once, from `finish` or `sessionEndedOnTheWay`.
 */
#include "practice/drill/YVPracticeResume.h"

#include <algorithm>

#include "core/ServerRequest.h"

YVPracticeResume::YVPracticeResume(fnd::Value categoryIds, long questionCount, Done done)
    : categoryIds_(std::move(categoryIds)), done_(std::move(done)) {
    // A negative count given by the opener counts as none, so `askCountIfNeeded` asks the server.
    outcome_.questionCount = std::max(0L, questionCount);
}

void YVPracticeResume::resume(const std::string& categoryId, const fnd::Value& categoryIds, long questionCount,
                              Done done) {
    // Created as a shared pointer so that `self` can hand out owning references to the requests.
    auto resume = std::make_shared<YVPracticeResume>(categoryIds, questionCount, std::move(done));
    resume->askSavedPosition(categoryId);
}

void YVPracticeResume::count(const fnd::Value& categoryIds, long questionCount, Done done) {
    auto resume = std::make_shared<YVPracticeResume>(categoryIds, questionCount, std::move(done));
    resume->askCountIfNeeded();
}

void YVPracticeResume::askSavedPosition(const std::string& categoryId) {
    // Each step holds the resume until it answers.
    auto self = this->self<YVPracticeResume>();
    ServerRequest{"ph/getPracticeIndex", fnd::Dictionary{{"categoryId", categoryId}}, ServerRequest::Road::OldStyle}
        .send([self](const ServerAnswer& answer) {
            if (sessionEnded(answer)) return self->sessionEndedOnTheWay();
            // Whatever the code, the position is the reply's data; -1 (or none) is the start.
            long long saved = replyOf(answer)["data"].integerValue();
            self->savedPositionAnswered(saved == -1 ? 0 : static_cast<long>(saved));
        });
}

void YVPracticeResume::savedPositionAnswered(long slot) {
    savedSlot_ = slot;
    askLatestNo();
}

void YVPracticeResume::askLatestNo() {
    auto self = this->self<YVPracticeResume>();
    ServerRequest{"do/latestNo", fnd::Dictionary{{"categoryIds", categoryIds_}}, ServerRequest::Road::OldStyle}.send(
        [self](const ServerAnswer& answer) {
            if (sessionEnded(answer)) return self->sessionEndedOnTheWay();
            // A refused or failed "do/latestNo" discards the saved position and starts at 0.
            self->outcome_.startSlot = answer ? self->savedSlot_ : 0;
            self->askCountIfNeeded();
        });
}

void YVPracticeResume::askCountIfNeeded() {
    // An opener-given count skips the request; `count` mode then finishes at once with start slot
    // 0.
    if (outcome_.questionCount > 0) return finish();
    auto self = this->self<YVPracticeResume>();
    ServerRequest{"category/questionCount", fnd::Dictionary{{"categoryIds", categoryIds_}},
                  ServerRequest::Road::OldStyle, ServerRequest::Data::Array}
        .send([self](const ServerAnswer& answer) {
            if (sessionEnded(answer)) return self->sessionEndedOnTheWay();
            if (!answer) {
                // A refused count leaves `questionCount` at 0 and `categoryCounts` unset.
                self->outcome_.counted = false;
            } else {
                fnd::Value counts = answer->data();
                long sum = 0;
                // Sums "questionCount" over the categories: counts of 12 and 8 give 20; the max
                // keeps the total from going negative.
                for (const auto& element : counts.array())
                    sum += static_cast<long>(element["questionCount"].integerValue());
                self->outcome_.questionCount = std::max(0L, sum);
                self->outcome_.categoryCounts = counts;
            }
            self->finish();
        });
}

void YVPracticeResume::finish() {
    // An uncounted outcome is treated as zero questions, so its start is 0.
    long count = outcome_.counted ? outcome_.questionCount : 0;
    // Saved slot 25 with 20 questions becomes 19; with zero questions the start is 0, which
    // `std::clamp` could not give since its upper bound would be -1.
    outcome_.startSlot = count == 0 ? 0 : std::clamp(outcome_.startSlot, 0L, count - 1);
    if (done_) done_(outcome_);
}

void YVPracticeResume::sessionEndedOnTheWay() {
    // Ends here without clamping; `startSlot` may be whatever earlier steps set.
    outcome_.sessionEnded = true;
    if (done_) done_(outcome_);
}
