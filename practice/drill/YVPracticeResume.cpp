#include "practice/drill/YVPracticeResume.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "practice/drill/YVPracticeRequest.h"

YVPracticeResume::YVPracticeResume(fnd::Value categoryIds, long questionCount, Done done)
    : categoryIds_(std::move(categoryIds)), done_(std::move(done)) {
    outcome_.questionCount = std::max(0L, questionCount);
}

void YVPracticeResume::resume(const std::string& categoryId, const fnd::Value& categoryIds, long questionCount,
                              Done done) {
    auto resume = std::make_shared<YVPracticeResume>(categoryIds, questionCount, std::move(done));
    resume->askSavedPosition(categoryId);
}

void YVPracticeResume::count(const fnd::Value& categoryIds, long questionCount, Done done) {
    auto resume = std::make_shared<YVPracticeResume>(categoryIds, questionCount, std::move(done));
    resume->askCountIfNeeded();
}

void YVPracticeResume::askSavedPosition(const std::string& categoryId) {
    auto self = this->self<YVPracticeResume>();
    YVPracticeRequest::post(
        "ph/getPracticeIndex", fnd::Dictionary{{"categoryId", categoryId}},
        [self](const fnd::Value& reply) {
            long long saved = reply["data"].integerValue();
            self->savedPositionAnswered(saved == -1 ? 0 : static_cast<long>(saved));
        },
        [self](const net::ErrorPtr&) { self->savedPositionAnswered(0); });
}

void YVPracticeResume::savedPositionAnswered(long slot) {
    savedSlot_ = slot;
    askLatestNo();
}

void YVPracticeResume::askLatestNo() {
    auto self = this->self<YVPracticeResume>();
    YVPracticeRequest::post(
        "do/latestNo", fnd::Dictionary{{"categoryIds", categoryIds_}},
        [self](const fnd::Value& reply) {
            self->outcome_.startSlot = YVPracticeRequest::succeeded(reply) ? self->savedSlot_ : 0;
            self->askCountIfNeeded();
        },
        [self](const net::ErrorPtr& error) {
            fnd::logWarning("do/latestNo failed: %@", error ? error->localizedDescription() : std::string());
            self->outcome_.startSlot = 0;
            self->askCountIfNeeded();
        });
}

void YVPracticeResume::askCountIfNeeded() {
    if (outcome_.questionCount > 0) return finish();
    auto self = this->self<YVPracticeResume>();
    YVPracticeRequest::post(
        "category/questionCount", fnd::Dictionary{{"categoryIds", categoryIds_}},
        [self](const fnd::Value& reply) {
            const fnd::Value& counts = reply["data"];
            if (!YVPracticeRequest::succeeded(reply) || !counts.isArray()) {
                self->outcome_.counted = false;
            } else {
                long sum = 0;
                for (const auto& element : counts.array())
                    sum += static_cast<long>(element["questionCount"].integerValue());
                self->outcome_.questionCount = std::max(0L, sum);
                self->outcome_.categoryCounts = counts;
            }
            self->finish();
        },
        [self](const net::ErrorPtr& error) {
            fnd::logWarning("category/questionCount failed: %@", error ? error->localizedDescription() : std::string());
            self->outcome_.counted = false;
            self->finish();
        });
}

void YVPracticeResume::finish() {
    long count = outcome_.counted ? outcome_.questionCount : 0;
    outcome_.startSlot = count == 0 ? 0 : std::clamp(outcome_.startSlot, 0L, count - 1);
    if (done_) done_(outcome_);
}
