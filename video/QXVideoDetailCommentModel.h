// One comment with a page of its replies (the reply of "sc/replyList"): the
// comment, nothing when missing, and the replies in server order.
#pragma once

#include <memory>
#include <vector>

#include "core/QXJsonModel.h"
#include "video/QXCommentModel.h"

class QXVideoDetailCommentModel : public QXJsonModel {
public:
    QXCommentModelPtr comment;
    std::vector<QXCommentModelPtr> replyList;

    bool initWithDictionary(const fnd::Value& dictionary) override;
};
