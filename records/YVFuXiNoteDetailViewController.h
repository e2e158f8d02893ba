// One question on a page of its own, where the candidate meets a saved
// question again (a note, a favourite, a search hit, a message about a
// corrected question): the scene "YVFuXiNoteDetailViewController" of the
// storyboard "Main".
//
// Openers set the title, the kind of page (`reqType` "1": the answerable
// options page, which marks a pick and reveals the analysis but records
// nothing; anything else: the read-only analysis page with the candidate's
// note) and either the question itself (`setDetail`: shown at once, nothing
// asked, its id kept for later reloads) or its id ("question/getOne"). The
// right bar item "讲解" stays off until the page is built; it opens the
// exam-point lessons of the question's first category, or says
// "这道题亲忘解答了" when the question has none.
//
// The shared bottom bar acts on the question: note and error report through
// the editor (module "1", type "0"; only a note gets the way back), the
// favourite (cancelled at once; added through the folder chooser when the
// candidate chose folders, else added and the question read again), and the
// share (the category's full name, the stem's text and cached picture, the
// link "question/<id>"). The editor and the chooser call `loadData` once the
// server accepted: the question is read again and its page replaced.
#pragma once

#include <memory>
#include <string>

#include "core/QuestionAnalysisPage.h"
#include "core/ServerAnswer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "questions/records/YVXingCeDetail.h"
#include "records/YVRecordItemScreen.h"

class YVFuXiNoteDetailViewController : public YVRecordItemScreen<YVXingCeDetail>, public QuestionAnalysisPage {
public:
    // The module id sent with the question's notes, reports and favourites.
    static constexpr const char* kModuleId = "1";
    // The page view's height before it lays itself out.
    static constexpr double kPageHeight = 5000;
    static constexpr const char* kNoCategoryText = "这道题亲忘解答了";

    void setReqType(const std::string& value) override { reqType = value; }
    void setQuestionId(const std::string& value) override { questionId = value; }
    void setTitleName(const std::string& value) override { titleName = value; }

    void viewDidLoad() override;
    // "question/getOne" by `questionId`; the page is rebuilt from the reply.
    void loadData() override;
    // The question page and the bar's lights from `detail`.
    void createUI() override;
    // The exam-point lessons of the question's first category.
    void lianxi(const fnd::ObjectPtr& sender = nullptr);

    // Whether the answerable options page is shown (`reqType` of integer value 1).
    bool isAnswerable() const;

    std::string titleName;
    std::string questionId;
    std::string reqType;

    std::weak_ptr<ui::ScrollView> scrollview;
    std::shared_ptr<ui::BarButtonItem> lessonsItem;

    static void outlets(ui::OutletTable<YVFuXiNoteDetailViewController>& table) {
        table.outlet("scrollview", &YVFuXiNoteDetailViewController::scrollview)
            .action("lianxi:", &YVFuXiNoteDetailViewController::lianxi);
    }

private:
    void questionArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent);
    void removePage();
    YVQuestionActions::Item item() const override;
    YVQuestionActions::Comeback comeback() override;
    void shareDetail() override;
    std::string detailQuestionId() const;
};
