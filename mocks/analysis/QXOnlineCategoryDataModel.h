// The exam-point category of an analysed question; its id opens the
// exam-point lesson.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineCategoryDataModel : public QXJsonModel {
public:
    long long id = 0;
    long long pid = 0;  // the parent category
    std::string name;

    QD_MOCK_RECORD(QXOnlineCategoryDataModel)
    BOOST_DESCRIBE_CLASS(QXOnlineCategoryDataModel, (QXJsonModel), (id, pid, name), (), ())
};

using QXOnlineCategoryDataModelPtr = std::shared_ptr<QXOnlineCategoryDataModel>;
