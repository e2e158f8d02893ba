// The rows of an analysis page worked out from one question: the styled
// title, the stem parts, the options and their marks, the teacher's row with
// the analysis's pictures, and the time, source and exam point.
#include <gtest/gtest.h>

#include "mocks/analysis/QXMocksReferenceAnalyzeRows.h"
#include "platform/foundation/Text.h"
#include "tests/mocks/analysis/AnalysisQuestions.h"

namespace qd::test {
namespace {

using Rows = QXMocksReferenceAnalyzeRows;

// Each row as a line: its kind and what it shows.
std::vector<std::string> describe(const std::vector<QXMocksReferenceAnalyzeViewCellModelPtr>& rows) {
    // The checks run in order: imageName marks an option, imageURL a teacher row, titleImageUrl a
    // picture, labelTitle a label, and anything else is text. An option row can also carry
    // titleImageUrl, so the option check must come first.
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        if (!row->imageName.empty())
            lines.push_back("option " + row->imageName + " " + row->attributedText.string() + row->selectTitle +
                            row->titleImageUrl);
        else if (!row->imageURL.empty()) lines.push_back("teacher " + row->attributedText.string());
        else if (!row->titleImageUrl.empty())
            lines.push_back("picture " + row->titleImageUrl + (row->imageMaxWidth > 0 ? " ≤270" : ""));
        else if (!row->labelTitle.empty()) lines.push_back("label " + row->labelHead + row->labelTitle);
        else lines.push_back("text " + row->attributedText.string());
    }
    return lines;
}

// contentType 2 makes a stem part a picture whose content is the URL.
const fnd::Value kPictureStem = fnd::Dictionary{{"contentType", 2}, {"content", "http://h/stem.png"}};

TEST(QXMocksReferenceAnalyzeRows, AWrongAnswerReadsLikeTheTeachersWorkedAnswer) {
    AnalysedQuestion question;
    question.isRight = 0;
    // The option marks follow isRight alone; userChoice does not change them, as the marks cases
    // below show.
    question.userChoice = "2";
    question.stem.push_back(fnd::Dictionary{{"contentType", 1}, {"content", "<b>注意</b>时间"}});
    question.stem.push_back(kPictureStem);
    // Each paragraph's text joins the teacher row, separated by a newline. The img becomes a
    // separate picture row capped in width, shown as ≤270 because imageMaxWidth is above 0.
    question.resolve = "<p>如图：</p><p><img src=\"http://h/fig.png\"></p><p>故正确答案为B。</p>";
    // The second argument, 135, is the total printed after the slash in the title. Tags in the
    // text stem are stripped, so "<b>注意</b>时间" reads 注意时间.
    EXPECT_EQ(describe(Rows::rowsOf(*question.model(), 135)), (std::vector<std::string>{
                                                                  "text 1 /135 [单选题] 下列说法正确的是：",
                                                                  "text 注意时间",
                                                                  "picture http://h/stem.png",
                                                                  "option content_选项单选错误 A 选项A",
                                                                  "option content_选项单选正确 B 选项B",
                                                                  "option content_选项单选错误 C 选项C",
                                                                  "option content_选项单选错误 D 选项D",
                                                                  "label 题目解析",
                                                                  "teacher 如图：\n故正确答案为B。",
                                                                  "picture http://h/fig.png ≤270",
                                                                  "label 用时  42秒",
                                                                  "label 来源  2027国考行测全真模考（第一期） 第1题",
                                                                  "label 考点  常识判断-政治常识",
                                                              }));
}

TEST(QXMocksReferenceAnalyzeRows, TitlesAndMarksByKindAndAnswer) {
    struct Case {
        const char* what;
        long long funcType;
        std::optional<long long> isRight;
        std::string userChoice;
        bool pictureFirst;
        // An empty title means there is no title row, so the first row must be the 题目解析 label.
        std::string title;  // "" for no title row
        std::vector<std::string> marks;
    };
    const std::vector<Case> cases = {
        {"right single: green and not chosen",
         2,
         1,
         "1",
         false,
         "1 /9 [单选题] 下列说法正确的是：",
         {"单选未选中", "单选正确", "单选未选中", "单选未选中"}},
        {"wrong, whatever was chosen: every other red",
         2,
         0,
         "2",
         false,
         "1 /9 [单选题] 下列说法正确的是：",
         {"单选错误", "单选正确", "单选错误", "单选错误"}},
        {"left blank counts as wrong: every other red",
         2,
         std::nullopt,
         "",
         false,
         "1 /9 [单选题] 下列说法正确的是：",
         {"单选错误", "单选正确", "单选错误", "单选错误"}},
        {"single with a picture first: the title alone",
         2,
         1,
         "1",
         true,
         "1 /9 [单选题]",
         {"单选未选中", "单选正确", "单选未选中", "单选未选中"}},
        {"multiple keeps the first part whatever it is",
         3,
         0,
         "1|3",
         true,
         "1 /9 [多选题] http://h/stem.png",
         {"多选错误", "多选正确", "多选错误", "多选错误"}},
        {"a true/false question has no title or options", 1, 1, "1", false, "", {}},
    };
    for (const auto& c : cases) {
        AnalysedQuestion question;
        question.funcType = c.funcType;
        question.isRight = c.isRight;
        question.userChoice = c.userChoice;
        // The picture becomes the only stem part. A single-choice title then drops the stem text,
        // while a multiple-choice title shows the picture's URL.
        if (c.pictureFirst) question.stem = {kPictureStem};
        auto rows = Rows::rowsOf(*question.model(), 9);
        std::vector<std::string> marks;
        for (const auto& row : rows)
            if (!row->imageName.empty()) marks.push_back(row->imageName.substr(std::string("content_选项").size()));
        EXPECT_EQ(marks, c.marks) << c.what;
        const bool titled = !c.title.empty();
        // A titled question must not start with the analysis label, and an untitled one must.
        EXPECT_EQ(rows.front()->labelTitle == "题目解析", !titled) << c.what;
        if (titled) {
            EXPECT_EQ(rows.front()->attributedText.string(), c.title) << c.what;
        }
    }
}

TEST(QXMocksReferenceAnalyzeRows, TheNumberStandsOutInTheThemeColour) {
    // The second argument is the number to set apart. Indexes 0 and 1 ("12") get the theme colour
    // at 20 points, index 2 (the space) is black at 17 points, and the <b> tags are removed from
    // the text.
    auto title = Rows::stringToAttributedString("12 /135 [单选题] 甲<b>乙</b>", "12");
    ASSERT_EQ(title.string(), "12 /135 [单选题] 甲乙");
    const auto number = title.attributesAtIndex(1);
    EXPECT_EQ(number.foregroundColor, ui::Color::rgb255(0x23, 0xAC, 0xC4));
    EXPECT_EQ(number.font->pointSize, 20);
    const auto rest = title.attributesAtIndex(2);
    EXPECT_EQ(rest.foregroundColor, ui::Color::blackColor());
    EXPECT_EQ(rest.font->pointSize, 17);
    EXPECT_EQ(title.attributesAtIndex(title.length() - 1).font->pointSize, 17);
    // The 25-point line height covers both the number and the last character, so the whole title
    // shares it.
    EXPECT_EQ(title.attributesAtIndex(0).lineHeight, 25);
    EXPECT_EQ(title.attributesAtIndex(title.length() - 1).lineHeight, 25);
}

TEST(QXMocksReferenceAnalyzeRows, EdgesOfTheTeacherAndTheLabels) {
    AnalysedQuestion question;
    question.headUrl = "";
    question.categoryAllName = "";
    // Two options with B right. Because isRight is 1, A is marked not chosen instead of wrong.
    question.rightOptions = {false, true};
    question.isRight = 1;
    auto model = question.model();
    // A picture option puts its URL after the letter A.
    model->questionAnswers[0]->contentType = 2;
    model->questionAnswers[0]->content = "http://h/a.png";
    // contentType 5 is neither text nor picture. The row keeps its mark but shows nothing after
    // it, hence the trailing space in "单选正确 ".
    model->questionAnswers[1]->contentType = 5;
    // An empty headUrl turns the teacher's row into a plain text row. An empty categoryAllName
    // still leaves the 考点 label, with the blank as its title.
    const auto lines = describe(Rows::rowsOf(*model, 3));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "text 1 /3 [单选题] 下列说法正确的是：",
                         "option content_选项单选未选中 A http://h/a.png",
                         "option content_选项单选正确 ",
                         "label 题目解析",
                         "text 故正确答案为B。",
                         "label 用时  42秒",
                         "label 来源  2027国考行测全真模考（第一期） 第1题",
                         "label 考点   ",
                     }))
        << "no teacher's picture: a text row; an option of another kind keeps its letter slot";
}

}  // namespace
}  // namespace qd::test
