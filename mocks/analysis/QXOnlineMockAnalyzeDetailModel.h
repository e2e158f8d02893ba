// One exam-point lesson ("resolve/list"): a page of HTML with the
// candidate's favourite and note of it.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockNoteModel.h"
#include "mocks/paper/QXOnlineMockRemeberModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockAnalyzeDetailModel : public QXJsonModel {
public:
    long long id = 0;
    std::string content;  // HTML
    long long categoryId = 0;
    std::string name;
    std::string createTime;
    std::string title;
    long long categoryQuestionCount = 0;
    QXOnlineMockRemeberModelPtr remember;
    QXOnlineMockNoteModelPtr note;

    // The title the screen shows: `title`, else `name`.
    const std::string& shownTitle() const { return title.empty() ? name : title; }
    // A favourite: see `QXOnlineMockRemeberModel::isFavourite`.
    bool isFavourite() const;
    // A note with text: a record kept only to say that the note may be stale holds none.
    bool hasNote() const { return QXOnlineMockNoteModel::hasNote(note); }

    QD_MOCK_RECORD(QXOnlineMockAnalyzeDetailModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockAnalyzeDetailModel, (QXJsonModel),
                         (id, content, categoryId, name, createTime, title, categoryQuestionCount, remember, note), (),
                         ())
};

using QXOnlineMockAnalyzeDetailModelPtr = std::shared_ptr<QXOnlineMockAnalyzeDetailModel>;
