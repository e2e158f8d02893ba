// One recorded video, as the home feed, favourites and in-app links carry
// it. For now the least record: the video's id (text or number, as the
// server sends it) and its title; the rest of the record comes with the
// video courses.
#pragma once

#include "core/QXJsonModel.h"

class QXVideoModel : public QXJsonModel {
public:
    fnd::Value videoId;
    fnd::Value title;

    QD_DESCRIBED_CODING(QXVideoModel)
    BOOST_DESCRIBE_CLASS(QXVideoModel, (QXJsonModel), (videoId, title), (), ())
};
