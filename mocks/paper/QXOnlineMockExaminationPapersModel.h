// One question of an online mock paper ("onlineExam/startExam", one element
// of its list; "question/getOne"). Its index in the paper is its position
// (from 0), its number the index + 1. Fields the mock screens do not read
// are kept, mapped and archived with the rest; `doQuestionDetails` stays
// exactly as the server sent it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockAnswerModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"
#include "mocks/paper/QXOnlineMockMaterialsModel.h"
#include "mocks/paper/QXOnlineMockNoteModel.h"
#include "mocks/paper/QXOnlineMockRemeberModel.h"
#include "mocks/paper/QXOnlineMockTitleModel.h"

class QXOnlineMockExaminationPapersModel : public QXJsonModel {
public:
    long long questionId = 0;
    long long provinceId = 0;
    long long questionType = 0;  // the paper's type, as the server gives it
    long long status = 0;
    long long funcType = 0;  // 1 true/false, 2 single choice, 3 multiple choice, else other
    long long subjectQuestionNo = 0;
    long long moduleId = 0;
    long long doTime = 0;
    long long isRight = 0;
    std::string path;
    std::string questionResolve;
    std::string createDateTime;
    std::string categoryAllName;
    std::string categoryName;
    std::string model;
    std::string subjectTitle;  // the title of the paper it belongs to
    std::string rightAnswer;
    std::string questionAnalysisDatas;
    std::string categoriesString;
    std::string categories;
    std::vector<fnd::Value> categoryIds;  // as the server sent them; the first is the answer record's category
    std::string showDefType;
    std::string userChoice;
    fnd::Value doQuestionDetails;
    std::vector<QXOnlineMockTitleModelPtr> questionTitles;    // the stem, in order
    std::vector<QXOnlineMockAnswerModelPtr> questionAnswers;  // the options, in order
    std::vector<QXOnlineMockMaterialsModelPtr> questionMaterials;
    QXOnlineMockRemeberModelPtr remember;  // a favourite when it says so (`isFavourite`)
    QXOnlineMockNoteModelPtr note;

    bool isFavourite() const { return QXOnlineMockRemeberModel::isFavourite(remember); }
    bool hasNote() const { return QXOnlineMockNoteModel::hasNote(note); }

    QD_MOCK_RECORD(QXOnlineMockExaminationPapersModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockExaminationPapersModel, (QXJsonModel),
                         (questionId, provinceId, questionType, status, funcType, subjectQuestionNo, moduleId, doTime,
                          isRight, path, questionResolve, createDateTime, categoryAllName, categoryName, model,
                          subjectTitle, rightAnswer, questionAnalysisDatas, categoriesString, categories, categoryIds,
                          showDefType, userChoice, doQuestionDetails, questionTitles, questionAnswers,
                          questionMaterials, remember, note),
                         (), ())
};

using QXOnlineMockExaminationPapersModelPtr = std::shared_ptr<QXOnlineMockExaminationPapersModel>;
