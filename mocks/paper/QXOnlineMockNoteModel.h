// The candidate's note on a question or an analysis; a non-empty `note` means there is one.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockNoteModel : public QXJsonModel {
public:
    long long id = 0;
    long long moduleId = 0;
    long long typ = 0;
    long long questionId = 0;
    long long resolveId = 0;
    std::string note;
    std::string createTime;

    QD_MOCK_RECORD(QXOnlineMockNoteModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockNoteModel, (QXJsonModel),
                         (id, moduleId, typ, questionId, resolveId, note, createTime), (), ())
};

using QXOnlineMockNoteModelPtr = std::shared_ptr<QXOnlineMockNoteModel>;
