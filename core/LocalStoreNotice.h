// Tells the candidate, once a run per store, that a local store could not be
// read and was made afresh (its file kept aside, fnd::brokenstores): the
// two-second status over the key window, in the words of what that store
// kept (what happened, then what it costs). It lets touches through: the
// candidate carries on meanwhile.
//
// The application delegate makes it at launch: it tells what was set aside
// before (the stores opened ahead of the window) once the application is
// active, and a store set aside later as it happens. Several at once share
// one status: one headline, a line each of what they cost. Once the status
// has been up its two seconds the copies count as told
// (fnd::brokenstores::told); a run that ends before leaves them to the next.
#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/Object.h"

class LocalStoreNotice : public fnd::Object {
public:
    struct Words {
        const char* headline;
        const char* cost;
    };
    // The mock exam hall's store, "QXDS.db" (picks and time left of unsent sittings).
    static constexpr Words kMockStore{"本地做题记录无法读取", "之前未交卷的做题进度已丢失"};
    // The user defaults (the session, settings, choices made; the unfinished
    // timed test or paper, "kaoshiPlist", and the practice's unsent answers,
    // "practiceKeptAnswers").
    static constexpr Words kDefaults{"本地设置无法读取",
                                     "已恢复默认设置，未完成的测试/模拟考试和未提交的练习答案已丢失"};
    // The secrets' file, Library/credentials.json (the remembered password).
    static constexpr Words kCredentials{"保存的密码无法读取", "下次登录时请重新输入密码"};
    static constexpr Words kOtherStore{"本地数据无法读取", "已重新建立"};
    static constexpr const char* kSeveralHeadline = "本地数据无法读取";
    static constexpr double kSeconds = 2.0;

    // Tells each store set aside from now on as it happens.
    void listen();
    // Shows what is untold; without a key window it stays untold.
    void tellUntold();

    // The words for a store's file.
    static Words wordsFor(const std::filesystem::path& file);
};
