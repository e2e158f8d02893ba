// Analysed questions made from the server's dictionaries, as the analyses'
// tests need them: an id, an answer record right, wrong or absent, options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mocks/analysis/QXOnlineMockQuestionInfoListModel.h"
#include "platform/foundation/Value.h"

namespace qd::test {

// The defaults make question 830001, numbered 1, a choice question whose second option is right,
// with one analysis entry and no answer record.
struct AnalysedQuestion {
    long long id = 830001;
    std::optional<long long> isRight;  // absent: left blank
    long long funcType = 2;
    std::vector<fnd::Value> stem = {fnd::Dictionary{{"contentType", 1}, {"content", "下列说法正确的是："}}};
    std::vector<bool> rightOptions = {false, true, false, false};
    std::string userChoice;
    std::string headUrl = "http://127.0.0.1/head.png";
    std::string resolve = "<p>故正确答案为B。</p>";
    std::string categoryAllName = "常识判断-政治常识";

    // Options are lettered from A in order, so the defaults give 选项A to 选项D with isRight 1 only on
    // 选项B.
    fnd::Value dictionary() const {
        fnd::Array options;
        char letter = 'A';
        for (bool right : rightOptions)
            options.push_back(fnd::Dictionary{
                {"contentType", 1}, {"content", std::string("选项") + letter++}, {"isRight", right ? 1 : 0}});
        fnd::Dictionary question{{"questionId", id},
                                 {"funcType", funcType},
                                 {"subjectQuestionNo", id - 830000},
                                 {"subjectTitle", "2027国考行测全真模考（第一期）"},
                                 {"categoryAllName", categoryAllName},
                                 {"questionResolve", resolve},
                                 {"questionTitles", fnd::Array(stem.begin(), stem.end())},
                                 {"questionAnswers", std::move(options)},
                                 {"categoryData", fnd::Dictionary{{"id", 501}, {"pid", 5}, {"name", "政治常识"}}}};
        // An empty headUrl leaves out the analysis list altogether rather than sending an entry
        // with no head.
        if (!headUrl.empty())
            question.set("questionAnalysisList",
                         fnd::Array{fnd::Dictionary{{"shareUrl", "https://www.example.cn/a/1"},
                                                    {"userInfo", fnd::Dictionary{{"headUrl", headUrl}}}}});
        // Without isRight there is no answer record, so userChoice is not sent. When present, the
        // record always carries doTime 42.
        if (isRight)
            question.set("doQuestionDetailData",
                         fnd::Dictionary{{"isRight", *isRight}, {"doTime", 42}, {"userChoice", userChoice}});
        return question;
    }
    // Parses exactly what dictionary() returns, so a field change shows up in both forms.
    QXOnlineMockQuestionInfoListModelPtr model() const {
        return QXJsonModel::modelWithDictionary<QXOnlineMockQuestionInfoListModel>(dictionary());
    }
};

}  // namespace qd::test
