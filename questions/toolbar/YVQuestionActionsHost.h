// What a question screen answers so that its question actions
// (`YVQuestionActions`: note, favourite, share, error report, removal from
// the wrong-question book, the lessons) can act on the question it shows.
// The actions hold their host weakly; a host that is gone makes them do
// nothing.
//
// The actions never edit a question record themselves: the host takes what
// an answer left (`studyRecordChanged`, its favourite or note) and reads the
// question again (`loadOneQuestion`), as the note editor and the folder
// chooser have it do too. The host takes a reading only when it reflects
// the question's latest accepted change (`ReadingOrder`): one sent before a
// newer change was answered lands late with what the server held before.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/YVOneQuestionLoader.h"
#include "questions/records/YVXingCeDetail.h"

namespace ui {
class ViewController;
}

class YVQuestionActionsHost : public YVOneQuestionLoader {
public:
    // The screen: the editors are pushed on its navigation controller, the
    // share picker presents from it, the lessons take its title.
    virtual std::shared_ptr<ui::ViewController> questionScreen() = 0;
    // The question on screen, its position first held inside the list by the
    // screen's own rule; nothing when the screen holds no question. A slot
    // whose page has not been loaded gives a record without a question id.
    virtual YVXingCeDetailPtr questionOnScreen() = 0;
    // The screen's clock: stopped while the offline alert (and, where the
    // rules say, the share picker) is up, asked to resume when it goes; the
    // screen resumes only under its own rule (a timed screen: not handed in,
    // time left, not paused by the candidate).
    virtual void stopTimer() = 0;
    virtual void resumeTimer() = 0;

    using YVOneQuestionLoader::loadOneQuestion;
    // Reads the question again as `loadOneQuestion(questionId)` does and calls
    // `readBack` once the answer has been handled, whatever it was: true when
    // the screen's record is now as the server holds it (the question was
    // read and taken, or the reading was dropped because a newer change's
    // answer or a newer reading is shown already). A read whose callback is
    // let go without running (the screen gone, the reply never handed back)
    // lets `readBack` go uncalled with it: the actions' reading first waits
    // on it, and what it holds must go then.
    virtual void loadOneQuestion(const std::string& questionId, std::function<void(bool read)> readBack) = 0;
};
