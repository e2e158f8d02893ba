#include "practice/papers/YVPaperOpening.h"

#include "practice/papers/YVPaperPages.h"

YVPaperOpening::YVPaperOpening(const YVKaoshi& paper, int questionType)
    : dictionary_{{"subjectId", paper.questionSubjectId},
                  {"questionSubjectTitle", paper.questionSubjectTitle},
                  {"moduleId", questionType == YVPaperPages::kMock ? "4" : "3"},
                  {"doTime", paper.doTime}} {}

void YVPaperOpening::applyTo(const std::shared_ptr<ui::ViewController>&) const {}
