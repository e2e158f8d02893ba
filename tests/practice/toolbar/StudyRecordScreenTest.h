// Base of the note editor's and folder chooser's own suites: an opener
// screen on the navigation stack that answers every refresh the editor and
// the chooser may ask of it (a question, a lesson, the whole page) and notes
// each call in order, the editor or chooser pushed over it from "Main" with
// the opener in the slot of the kind under test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/YVOneLessonLoader.h"
#include "core/YVOneQuestionLoader.h"
#include "core/YVPageDataLoader.h"
#include "platform/ui/ViewController.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "records/YVStudyRecordOpener.h"
#include "tests/questions/toolbar/ToolbarTest.h"

namespace qd::test {

class RecordOpenerScreen : public ui::ViewController,
                           public YVOneQuestionLoader,
                           public YVOneLessonLoader,
                           public YVPageDataLoader {
public:
    void loadOneQuestion(const std::string& id) override { calls.push_back("loadOneQuestion " + id); }
    void loadOneQuestion(const std::string& id, const std::string& reqType) override {
        calls.push_back("loadOneQuestion " + id + " " + reqType);
    }
    void loadData() override { calls.push_back("loadData"); }
    void studyRecordChanged(const std::string&, const YVStudyRecordChange& change) override {
        changes.push_back(change);
    }

    std::vector<std::string> calls;
    std::vector<YVStudyRecordChange> changes;
};

class StudyRecordScreenTest : public ToolbarTest {
protected:
    using Kind = YVStudyRecordOpener::Kind;

    void SetUp() override {
        ToolbarTest::SetUp();
        if (HasFatalFailure()) return;
        // A message an earlier case left up would read as this case's.
        ui::StatusHUD::dismiss();
        opener = std::make_shared<RecordOpenerScreen>();
        show(opener);
    }

    // Puts the opener in the slot of `kind`.
    void setSlot(YVStudyRecordOpeners& page, Kind kind) {
        switch (kind) {
        case Kind::Lianxi: page.setLianxiDetailVC(opener); break;
        case Kind::Kaoshi: page.setKaoshiDetailVC(opener); break;
        case Kind::Ceshi: page.setCeshiDetailVC(opener); break;
        case Kind::Chengji: page.setChengjiVC(opener); break;
        case Kind::Jiexi: page.setJiexiDetailVC(opener); break;
        case Kind::FuxiJiangjie: page.setFuxiJiangjieVC(opener); break;
        case Kind::FuxiNote: page.setFuxiNoteVC(opener); break;
        }
    }

    // The scene pushed over the opener, after `setUp` set it up.
    template <class Screen>
    std::shared_ptr<Screen> push(const std::string& identifier, const std::function<void(Screen&)>& setUp) {
        auto screen = scene<Screen>(identifier);
        if (!screen) return nullptr;
        setUp(*screen);
        navigation->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }

    // A question of the bank, as the server names it.
    std::string questionId() { return bankQuestions(1).at(0)["questionId"].stringValue(); }

    // A reply refused with this code and text.
    static SampleReply refusal(const char* code, const char* text) {
        return SampleReply::withBody(fnd::Dictionary{{"respCode", code}, {"respDesc", text}});
    }

    std::shared_ptr<RecordOpenerScreen> opener;
};

}  // namespace qd::test
