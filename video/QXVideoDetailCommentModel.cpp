/*
 * Reads a comment-with-replies reply. Anything other than a dictionary is refused. Otherwise the
 * comment and replies are read through videofields and the read succeeds, even when either is
 * absent.
 */
#include "video/QXVideoDetailCommentModel.h"

#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXVideoDetailCommentModel);

bool QXVideoDetailCommentModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    comment = videofields::record<QXCommentModel>(dictionary["comment"]);
    replyList = videofields::list<QXCommentModel>(dictionary["replyList"]);
    return true;
}
