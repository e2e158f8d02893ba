/*
 * Turns one analysed question into the ordered row models of an analysis page. rowsOf adds the
 * title, stem and option rows only for single or multiple choice questions, then always adds the
 * grey header, the teacher row with its pictures, and the time, source and category rows. Each
 * helper appends to a single shared vector, so call order decides row order. Every row's styled
 * text goes through htmlText or stringToAttributedString, and markOf picks each option's mark.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeRows.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/web/HTMLImages.h"
#include "platform/web/HTMLText.h"
#include "shell/HexColor.h"

namespace {

// funcType codes: 2 is single choice and 3 is multiple choice.
constexpr long long kSingle = 2;
constexpr long long kMultiple = 3;
// contentType codes of stem parts and options: 1 is text and 2 is a picture.
constexpr long long kText = 1;
constexpr long long kPicture = 2;
// %@ is replaced with the analysis HTML; the style caps every picture at 270 pixels wide.
constexpr const char* kPictureWidthStyle = "<head><style>img{max-width:270px !important;}</style></head>%@";

using Row = QXMocksReferenceAnalyzeViewCellModel;
using RowPtr = QXMocksReferenceAnalyzeViewCellModelPtr;

ui::Font face(double size) { return ui::Font::fontWithName(QXMocksReferenceAnalyzeRows::kFontName, size); }

RowPtr labelRow(std::string title, std::string head = {}, std::string color = {}) {
    auto row = std::make_shared<Row>();
    row->labelTitle = std::move(title);
    row->labelHead = std::move(head);
    row->labelColor = std::move(color);
    return row;
}

// A maxWidth of 0 lets the picture take the row's width.
RowPtr pictureRow(std::string url, double maxWidth = 0) {
    auto row = std::make_shared<Row>();
    row->titleImageUrl = std::move(url);
    row->imageMaxWidth = maxWidth;
    return row;
}

void addTitleAndStem(const QXOnlineMockQuestionInfoListModel& question, long long total, std::vector<RowPtr>& rows) {
    const std::string no = fnd::format("%ld", question.subjectQuestionNo);
    const auto& titles = question.questionTitles;
    const QXOnlineMockTitleModel* first = titles.empty() ? nullptr : titles.front().get();
    // Any funcType other than 2 gets the multiple tag, but rowsOf calls this only for 2 or 3.
    const char* tag = question.funcType == kSingle ? "单选题" : "多选题";
    std::string title = fnd::format("%@ /%ld [%@]", no, total, tag);
    // The first stem part joins the title unless it is a picture in a single choice question.
    // Example: question 3 of 20, multiple choice, first part "X" gives "3 /20 [多选题] X".
    if (first && (question.funcType == kMultiple || first->contentType == kText)) title += " " + first->content;
    auto titleRow = std::make_shared<Row>();
    titleRow->attributedText = QXMocksReferenceAnalyzeRows::stringToAttributedString(title, no);
    rows.push_back(titleRow);
    // Starts at 1 because part 0 went into the title or was dropped.
    for (std::size_t i = 1; i < titles.size(); ++i) {
        const auto& part = titles[i];
        auto row = std::make_shared<Row>();
        if (part && part->contentType == kText)
            row->attributedText = QXMocksReferenceAnalyzeRows::htmlText(part->content);
        else if (part && part->contentType == kPicture) row->titleImageUrl = part->content;
        rows.push_back(row);
    }
}

void addOptions(const QXOnlineMockQuestionInfoListModel& question, std::vector<RowPtr>& rows) {
    // Letters follow the option's position, so the option at index 0 is A.
    char letter = 'A';
    for (const auto& option : question.questionAnswers) {
        auto row = std::make_shared<Row>();
        if (option && option->contentType == kPicture) {
            row->selectTitle = fnd::format("%c ", letter);
            row->titleImageUrl = option->content;
        } else if (option && option->contentType == kText) {
            row->attributedText = QXMocksReferenceAnalyzeRows::htmlText(fnd::format("%c %@", letter, option->content));
        }
        // Every option row gets a mark, so the page always shows it in the select cell, even when
        // it holds a picture.
        row->imageName =
            QXMocksReferenceAnalyzeRows::markOf(question.funcType, option && option->isRight, question.answeredRight());
        rows.push_back(row);
        ++letter;
    }
}

void addTeacher(const QXOnlineMockQuestionInfoListModel& question, std::vector<RowPtr>& rows) {
    auto teacher = std::make_shared<Row>();
    // Only the first analysis's user picture is used; without one imageURL stays empty and the row
    // shows as plain text.
    auto analysis = question.firstAnalysis();
    if (analysis && analysis->userInfo) teacher->imageURL = analysis->userInfo->headUrl;
    const std::string html = fnd::format(kPictureWidthStyle, question.questionResolve);
    teacher->attributedText = QXMocksReferenceAnalyzeRows::htmlText(html);
    rows.push_back(teacher);
    // Each picture found in the wrapped analysis HTML gets its own row after the text, capped at
    // kAnalysisPictureWidth.
    for (auto& url : web::HTMLImages::sources(html))
        rows.push_back(pictureRow(std::move(url), QXMocksReferenceAnalyzeRows::kAnalysisPictureWidth));
}

}  // namespace

std::vector<RowPtr> QXMocksReferenceAnalyzeRows::rowsOf(const QXOnlineMockQuestionInfoListModel& question,
                                                        long long questionTotalCount) {
    std::vector<RowPtr> rows;
    rows.reserve(15);
    if (question.funcType == kSingle || question.funcType == kMultiple) {
        addTitleAndStem(question, questionTotalCount, rows);
        addOptions(question, rows);
    }
    rows.push_back(labelRow("题目解析", {}, kGrey));
    addTeacher(question, rows);
    // With no detail data the time reads as 0秒.
    const long long seconds = question.doQuestionDetailData ? question.doQuestionDetailData->doTime : 0;
    rows.push_back(labelRow(fnd::format("%ld秒", seconds), "用时  "));
    rows.push_back(labelRow(fnd::format("%@ 第%ld题", question.subjectTitle, question.subjectQuestionNo), "来源  "));
    rows.push_back(labelRow(question.categoryAllName.empty() ? " " : question.categoryAllName, "考点  "));
    return rows;
}

ui::AttributedString QXMocksReferenceAnalyzeRows::stringToAttributedString(const std::string& title,
                                                                           const std::string& number) {
    ui::AttributedString text = web::HTMLText::attributedString(title);
    const std::size_t length = text.length();
    // n is the number's length in UTF-16 units, clamped to the parsed text, so both ranges below
    // stay inside it. Example: number "3" in "3 /20 [单选题]" colours only the first character.
    const std::size_t n = std::min(fnd::text::utf16Length(number), length);
    ui::TextAttributes numberLook;
    numberLook.foregroundColor = BgColor::hexStringToColor("#23ACC4");
    numberLook.font = face(kNumberSize);
    text.addAttributes(numberLook, {0, n});
    ui::TextAttributes rest;
    rest.foregroundColor = ui::Color::blackColor();
    rest.font = face(kTextSize);
    text.addAttributes(rest, {n, length - n});
    ui::TextAttributes lines;
    lines.lineHeight = kLineHeight;
    // The line height is applied over the whole text, after the two colour and font ranges.
    text.addAttributes(lines, {0, length});
    return text;
}

std::string QXMocksReferenceAnalyzeRows::markOf(long long funcType, bool optionRight, bool answeredRight) {
    const bool single = funcType == kSingle;
    // A right option is checked first. For a wrong option, a wrong answer gives the wrong mark and
    // a right answer gives the not-chosen mark.
    if (optionRight) return single ? kSingleRight : kMultipleRight;
    if (!answeredRight) return single ? kSingleWrong : kMultipleWrong;
    return single ? kSingleNotChosen : kMultipleNotChosen;
}

ui::AttributedString QXMocksReferenceAnalyzeRows::htmlText(const std::string& html) {
    ui::TextAttributes base;
    base.font = face(kTextSize);
    base.foregroundColor = ui::Color::blackColor();
    // The font and colour are passed in as the parser's base attributes.
    return web::HTMLText::attributedString(html, base);
}
