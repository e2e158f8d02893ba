// A category named by an answer-detail record of the analyses.
#pragma once

#include <memory>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockCategoryDataModel : public QXJsonModel {
public:
    long long id = 0;
    unsigned long long pid = 0;  // the parent category

    QD_MOCK_RECORD(QXOnlineMockCategoryDataModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockCategoryDataModel, (QXJsonModel), (id, pid), (), ())
};

using QXOnlineMockCategoryDataModelPtr = std::shared_ptr<QXOnlineMockCategoryDataModel>;
