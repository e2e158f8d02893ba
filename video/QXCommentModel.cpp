/*
 * Fills a comment from a server dictionary: the text fields first, then the typed rating, likes
 * and like flag, and the nested author and video records.
 */
#include "video/QXCommentModel.h"

#include "core/TextFields.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXCommentModel);

bool QXCommentModel::initWithDictionary(const fnd::Value& dictionary) {
    // A non-dictionary fails before any field changes.
    if (!dictionary.isDictionary()) return false;
    textfields::fillDescribedFields(*this, dictionary, textfields::onlyText);
    star = videofields::real(dictionary["star"]);
    voteCount = videofields::count(dictionary["voteCount"]);
    voteStatus = videofields::flag(dictionary["voteStatus"]);
    userInfo = videofields::record<QXUserModel>(dictionary["userInfo"]);
    video = videofields::record<QXVideoModel>(dictionary["video"]);
    return true;
}
