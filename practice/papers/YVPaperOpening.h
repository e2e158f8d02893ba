// What the paper list hands the timed paper screen when a paper is tapped:
// the sender dictionary {"subjectId", "questionSubjectTitle", "moduleId",
// "doTime"} of the segue "monikaoshitodetail", with "moduleId" "3" for a
// real paper and "4" for a mock paper, taken from the tab the paper was
// listed in.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "practice/records/YVKaoshi.h"

class YVPaperOpening : public fnd::Object {
public:
    YVPaperOpening(const YVKaoshi& paper, int questionType);

    const fnd::Dictionary& dictionary() const { return dictionary_; }
    // Sets the paper screen's title, subject id and module (a missing value
    // is the empty text) and its allowed time (the integer value of
    // "doTime"); any other screen is left alone.
    void applyTo(const std::shared_ptr<ui::ViewController>& destination) const;

private:
    fnd::Dictionary dictionary_;
};
