// One group of the answer sheet: a part of the paper (its numbers `beiginNO`
// to `endNO`, from 1, both included), its heading, and the answered
// question indexes (from 0) that fall in it, in rising order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"

class QXMocksAnswerResultModel : public QXJsonModel {
public:
    long long beiginNO = 0;
    long long endNO = 0;
    long long count = 0;  // how many indexes numberArray holds
    std::string title;    // "<part name> <category name>(<answered>/<questions>)"
    std::vector<long long> numberArray;

    QD_DESCRIBED_CODING(QXMocksAnswerResultModel)
    BOOST_DESCRIBE_CLASS(QXMocksAnswerResultModel, (QXJsonModel), (beiginNO, endNO, count, title, numberArray), (), ())
};

using QXMocksAnswerResultModelPtr = std::shared_ptr<QXMocksAnswerResultModel>;
