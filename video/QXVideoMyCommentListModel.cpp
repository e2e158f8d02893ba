/*
 * Reads one page of the user's comments. It does not run the base reading, and it refuses anything
 * that is not a dictionary.
 */
#include "video/QXVideoMyCommentListModel.h"

#include "core/TextFields.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXVideoMyCommentListModel);

bool QXVideoMyCommentListModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    commentList = videofields::list<QXCommentModel>(dictionary["commentList"]);
    count = textfields::onlyText(dictionary["count"]);
    return true;
}
