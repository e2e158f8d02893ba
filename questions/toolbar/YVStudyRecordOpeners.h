// The screen that opened the note editor or the favourite-folder chooser,
// one slot per kind of opener (an opener sets at most one). Once the server
// has answered a note or a filing, the editor and the chooser tell the
// opener what the answer left and refresh it through its slot; the slot
// also names the analytics page. The slots hold their screens for as long
// as the editor or chooser lives, so a reply that comes after the user left
// still reaches the opener.
#pragma once

#include <functional>
#include <memory>

#include "core/YVOneLessonLoader.h"
#include "core/YVOneQuestionLoader.h"
#include "core/YVPageDataLoader.h"
#include "core/YVStudyRecordChange.h"

class YVStudyRecordOpeners {
public:
    using QuestionScreen = std::shared_ptr<YVOneQuestionLoader>;
    using QuestionSlot = void (YVStudyRecordOpeners::*)(QuestionScreen);

    virtual ~YVStudyRecordOpeners() = default;

    void setLianxiDetailVC(QuestionScreen screen) { lianxiDetailVC = std::move(screen); }  // practice
    void setKaoshiDetailVC(QuestionScreen screen) { kaoshiDetailVC = std::move(screen); }  // paper
    void setCeshiDetailVC(QuestionScreen screen) { ceshiDetailVC = std::move(screen); }    // test
    void setChengjiVC(QuestionScreen screen) { chengjiVC = std::move(screen); }            // report analysis
    void setJiexiDetailVC(std::shared_ptr<YVOneLessonLoader> screen) { jiexiDetailVC = std::move(screen); }
    void setFuxiJiangjieVC(std::shared_ptr<YVPageDataLoader> screen) { fuxiJiangjieVC = std::move(screen); }
    void setFuxiNoteVC(std::shared_ptr<YVPageDataLoader> screen) { fuxiNoteVC = std::move(screen); }
    // The report analysis of a paper (true) or of a test: only the analytics page name.
    void setIsKaoShi(bool value) { isKaoShi = value; }
    // Told what the server's answer left of the item's note or favourite,
    // for an opener that holds the item's records its own way (no slot).
    void setChanged(std::function<void(const YVStudyRecordChange&)> heard) { changed = std::move(heard); }

    QuestionScreen lianxiDetailVC;
    QuestionScreen kaoshiDetailVC;
    QuestionScreen ceshiDetailVC;
    QuestionScreen chengjiVC;
    std::shared_ptr<YVOneLessonLoader> jiexiDetailVC;  // the lesson pager
    std::shared_ptr<YVPageDataLoader> fuxiJiangjieVC;  // the single lesson page
    std::shared_ptr<YVPageDataLoader> fuxiNoteVC;      // the note detail of a question
    bool isKaoShi = false;
    std::function<void(const YVStudyRecordChange&)> changed;
};
