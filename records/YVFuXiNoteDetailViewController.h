// One question with its analysis and the candidate's note, the scene
// "YVFuXiNoteDetailViewController" of the storyboard "Main", opened after
// three setters: the kind of layout ("1" answerable options, else read-only
// with the answers), the question's id and the title. For now the least
// screen: titled as asked, it shows what it was given; loading and showing
// the question come with the study records.
#pragma once

#include <memory>
#include <string>

#include "core/QuestionAnalysisPage.h"
#include "core/YVPageDataLoader.h"
#include "platform/ui/ViewController.h"
#include "practice/records/YVXingCeDetail.h"

class YVFuXiNoteDetailViewController : public ui::ViewController, public YVPageDataLoader, public QuestionAnalysisPage {
public:
    void setReqType(const std::string& value) override { reqType = value; }
    void setQuestionId(const std::string& value) override { questionId = value; }
    void setTitleName(const std::string& value) override { titleName = value; }
    // The question handed over (the favourites fetched it): nothing is asked.
    void setDetail(std::shared_ptr<YVXingCeDetail> value) { detail = std::move(value); }
    void viewDidLoad() override;
    // The note editor and the folder chooser ask for the question again; the
    // least form shows no question, so there is nothing to read yet.
    void loadData() override {}

    std::string reqType;
    std::string questionId;
    std::string titleName;
    std::shared_ptr<YVXingCeDetail> detail;
};
