// Small mock papers made in code for the question page's tests: questions
// of a kind with their stem fragments and options (texts or addresses),
// the right options marked, and parts over question numbers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"

namespace qd::test {

struct MockQuestionSpec {
    long long funcType = 2;
    std::vector<std::string> stem = {"下列说法正确的是"};
    std::vector<std::string> options = {"甲", "乙", "丙", "丁"};
    std::vector<int> right = {0};
};

inline QXOnlineMockExaminationPapersModelPtr makeMockQuestion(const MockQuestionSpec& spec, long long id) {
    auto question = std::make_shared<QXOnlineMockExaminationPapersModel>();
    question->questionId = id;
    question->funcType = spec.funcType;
    for (const auto& text : spec.stem) {
        auto fragment = std::make_shared<QXOnlineMockTitleModel>();
        fragment->content = text;
        question->questionTitles.push_back(fragment);
    }
    for (std::size_t i = 0; i < spec.options.size(); ++i) {
        auto option = std::make_shared<QXOnlineMockAnswerModel>();
        option->content = spec.options[i];
        for (int r : spec.right) option->isRight = option->isRight || r == static_cast<int>(i);
        question->questionAnswers.push_back(option);
    }
    return question;
}

// `count` questions, each made from the description (or the descriptions given, in turn).
inline QXOnlineMockExaminationDatasModelPtr makeMockPaper(long long subjectId, std::size_t count,
                                                          const std::vector<MockQuestionSpec>& specs = {{}}) {
    auto paper = std::make_shared<QXOnlineMockExaminationDatasModel>();
    paper->subjectId = subjectId;
    for (std::size_t i = 0; i < count; ++i)
        paper->dataArray.push_back(makeMockQuestion(specs[i % specs.size()], 1000 + static_cast<long long>(i)));
    return paper;
}

inline QXOnlineMockMaterialsModelPtr makeMockPart(long long begin, long long end, std::string name,
                                                  std::string category) {
    auto part = std::make_shared<QXOnlineMockMaterialsModel>();
    part->beginNo = begin;
    part->endNo = end;
    part->partName = std::move(name);
    part->categoryName = std::move(category);
    return part;
}

}  // namespace qd::test
