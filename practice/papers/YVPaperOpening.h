// What the paper list hands the timed paper screen when a paper is tapped:
// the sender dictionary {"subjectId", "questionSubjectTitle", "moduleId",
// "doTime"} of the segue "monikaoshitodetail", with "moduleId" "3" for a
// real paper and "4" for a mock paper, taken from the tab the paper was
// listed in.
#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "questions/records/YVKaoshi.h"

class YVPaperOpening : public fnd::Object {
public:
    // What the list says when a paper cannot be opened.
    static constexpr const char* kUnusablePaper = "试卷信息有误";
    // Longer than a day is no paper's time but a damaged row.
    static constexpr int kMostSeconds = 24 * 60 * 60;

    YVPaperOpening(const YVKaoshi& paper, int questionType);

    // The seconds a row's "doTime" allows: a whole number from 1 to a day,
    // as a number or a text of digits (blanks around allowed). Missing,
    // null, 0, negative, fractional or other text gives nothing: such a paper
    // is not opened, since a countdown from 0 would hand it in blank.
    static std::optional<int> allowedSeconds(const fnd::Value& doTime);

    const fnd::Dictionary& dictionary() const { return dictionary_; }
    // Sets the paper screen's title, subject id and module (a missing value
    // is the empty text) and its allowed time (allowedSeconds, 0 when it
    // has none); any other screen is left alone.
    void applyTo(const std::shared_ptr<ui::ViewController>& destination) const;

private:
    fnd::Dictionary dictionary_;
};
