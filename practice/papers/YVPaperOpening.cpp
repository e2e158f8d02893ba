#include "practice/papers/YVPaperOpening.h"

#include "core/TextFields.h"
#include "practice/papers/YVPaperPages.h"
#include "practice/timed/YVKaoShiDetailViewController.h"

YVPaperOpening::YVPaperOpening(const YVKaoshi& paper, int questionType)
    : dictionary_{{"subjectId", paper.questionSubjectId},
                  {"questionSubjectTitle", paper.questionSubjectTitle},
                  {"moduleId", questionType == YVPaperPages::kMock ? "4" : "3"},
                  {"doTime", paper.doTime}} {}

void YVPaperOpening::applyTo(const std::shared_ptr<ui::ViewController>& destination) const {
    auto paper = std::dynamic_pointer_cast<YVKaoShiDetailViewController>(destination);
    if (!paper) return;
    paper->setQuestionSubjectTitle(textfields::textOrEmpty(dictionary_["questionSubjectTitle"]));
    paper->setSubjectId(textfields::textOrEmpty(dictionary_["subjectId"]));
    paper->setModuleId(textfields::textOrEmpty(dictionary_["moduleId"]));
    paper->setDoTime(dictionary_["doTime"].intValue());
}
