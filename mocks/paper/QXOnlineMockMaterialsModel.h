// One part of a paper ("subject/part"), or of a score report: the questions
// numbered `beginNo` to `endNo` (from 1, both included) under one heading.
// `doRightNos`, only in a score report, holds the numbers answered right.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockMaterialsModel : public QXJsonModel {
public:
    long long id = 0;
    long long subjectId = 0;
    long long beginNo = 0;
    long long endNo = 0;
    std::string partName;
    std::string categoryName;
    std::string remark;
    std::vector<long long> doRightNos;

    QD_MOCK_RECORD(QXOnlineMockMaterialsModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockMaterialsModel, (QXJsonModel),
                         (id, subjectId, beginNo, endNo, partName, categoryName, remark, doRightNos), (), ())
};

using QXOnlineMockMaterialsModelPtr = std::shared_ptr<QXOnlineMockMaterialsModel>;
