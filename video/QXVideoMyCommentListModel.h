// One page of the current user's comments (the reply of
// "up5/show/comment/list/user"): the comments, each with its video, and the
// total number of the user's comments as text.
#pragma once

#include <memory>
#include <vector>

#include "core/QXJsonModel.h"
#include "video/QXCommentModel.h"

class QXVideoMyCommentListModel : public QXJsonModel {
public:
    std::vector<QXCommentModelPtr> commentList;
    fnd::Value count;

    bool initWithDictionary(const fnd::Value& dictionary) override;
};
