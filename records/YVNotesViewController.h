// The note and error-report editor (storyboard "Main", scene
// "stoayboardId_Note"): a note ("笔记", "note/operateNote") or an error
// report ("纠错", "correct/addCorr") on a question ("typ" "0") or an
// exam-point lesson ("1", sent as "resolveId"). The counter above the text
// shows what is left of 3000 UTF-16 units; the emoji keyboard is refused,
// the return key closes the keyboard, and emoji that came in by a paste are
// removed when saving. One save is out at a time, "提交中..." showing while
// it is (a second "提交" meanwhile sends nothing). Once the server accepted,
// the editor says "提交成功！", refreshes its opener after a note (the
// back-pointer slots of `YVStudyRecordOpeners`), runs the callback and goes
// back; a refusal shows the server's text and a save without a reply
// "请求异常", both keeping the text for another try. The request keeps the
// editor until its reply, so a reply after the user left still refreshes the
// opener. An editor left with its save out can be opened again on the same
// note and save anew: an accepted answer that lands after a newer save of
// that note was answered does not reach the opener (`saves`), which keeps
// the newer note.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "questions/toolbar/YVNoteEditorPage.h"

class YVNotesViewController : public ui::ViewController, public YVNoteEditorPage, public ui::TextViewDelegate {
public:
    // The page names the analytics service hears, all ended on leaving.
    static constexpr const char* kPageNames[] = {
        "exercise_Note",      "ExamReport_Note",    "testReport_Note",    "Resolution_Note", "excercise_Correct",
        "ExamReport_Correct", "testReport_Correct", "Resolution_Correct", "test_Correct",    "Exam_Correct"};

    void setIsCorr(bool value) override { isCorr = value; }  // true: an error report; false: a note
    void setModuleId(const std::string& value) override { moduleId = value; }
    void setQuestionId(const std::string& value) override { questionId = value; }  // or the lesson's id
    void setType(const std::string& value) override { type = value; }              // "0" question, "1" lesson
    void setNoteString(const std::string& value) override { noteString = value; }
    void setNoteID(const std::string& value) override { noteID = value; }
    void setChoice(const std::string& value) override { choice = value; }
    void setCallback(std::function<void()> block) override { callback = std::move(block); }

    static void outlets(ui::OutletTable<YVNotesViewController>& table);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The page the analytics service is told of for this mode and opener; empty for none.
    std::string analyticsPageName() const;
    // The "提交" button.
    void submit(const fnd::ObjectPtr& sender = nullptr);
    bool isSaving() const { return saving_; }

    bool textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& text, ui::Range range,
                                                          const std::string& replacement) override;
    void textViewDidChange(const std::shared_ptr<ui::TextView>& text) override;
    void textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& text) override;
    void textViewDidEndEditing(const std::shared_ptr<ui::TextView>& text) override;

    bool isCorr = false;
    std::string moduleId;
    std::string questionId;
    std::string type;
    std::string noteString;
    std::string noteID;
    std::string choice;
    bool isKaoShi() const { return YVStudyRecordOpeners::isKaoShi; }
    std::function<void()> callback;

    std::weak_ptr<ui::TextView> textView;
    std::weak_ptr<ui::Label> wordNumLable;
    // The last keyboard's height, whole points (0 until one showed).
    int keyBoardHeight = 0;

private:
    static constexpr double kTextTop = 33;

    void keyboardWillShow(const fnd::Notification& notification);
    void keyboardWillHide(const fnd::Notification& notification);
    void showCounter();
    void answered(const ServerAnswer& answer, const std::string& sentText, const ReadingOrder::Ticket& save);
    // The order of the notes' saves' answers, by the item the note is on: one
    // for the process, as an answer may land after its editor was left.
    static ReadingOrder& saves();
    // The name of the item the note is on among the saves.
    std::string savedItem() const;
    void accepted();

    bool saving_ = false;
};
