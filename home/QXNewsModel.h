// One recommended news row of the home feed. All fields are optional text
// (a number the server sends becomes its decimal text); `imagePath` is the
// picture's full address and `createTime` reads "2000-01-01 00:00:00".
#pragma once

#include <memory>

#include "core/QXJsonModel.h"

class QXNewsModel : public QXJsonModel {
public:
    fnd::Value newsId;
    fnd::Value imagePath;
    fnd::Value newsTypeTitle;  // the article's column
    fnd::Value title;
    fnd::Value createTime;
    fnd::Value commentCount;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXNewsModel)
    BOOST_DESCRIBE_CLASS(QXNewsModel, (QXJsonModel),
                         (newsId, imagePath, newsTypeTitle, title, createTime, commentCount), (), ())
};

using QXNewsModelPtr = std::shared_ptr<QXNewsModel>;
