// The home feed: the carousel banners, the news columns offered as
// shortcuts, the recommended news rows and the recommended videos, each in
// server order. Every entry is optional; a missing list is an empty one and
// list elements that are not objects are left out. The records are shared,
// so a change of a video's fields shows in the list and in its row.
#pragma once

#include <memory>
#include <vector>

#include "core/QXJsonModel.h"
#include "core/QXKvAdModel.h"
#include "home/QXNewsColumnModel.h"
#include "home/QXNewsModel.h"
#include "video/QXVideoModel.h"

class QXMainModel : public QXJsonModel {
public:
    using VideoRow = std::vector<QXVideoModelPtr>;

    fnd::Value baseKvUrl;  // put in front of each banner's imagePath
    std::vector<std::shared_ptr<QXKvAdModel>> kvAdList;
    std::vector<QXNewsColumnModelPtr> recommendNewsColumnList;
    std::vector<QXNewsModelPtr> recommendNewsList;
    std::vector<QXVideoModelPtr> recommendShowVideoList;

    bool initWithDictionary(const fnd::Value& dictionary) override;
    // The feed of a reply's "data" (or of the cached copy); nothing when it
    // is not a dictionary.
    static std::shared_ptr<QXMainModel> modelWithData(const fnd::Value& data);
    // Whether a reply's "data" is a feed worth keeping: a dictionary whose
    // lists, where present, are lists. A refresh that brings anything else
    // must not replace the feed kept for the next start.
    static bool isFeed(const fnd::Value& data);

    // The videos in table rows of one or two, made afresh on every read: an
    // odd count puts the first video in a row of its own, the rest go in
    // consecutive pairs (5 videos: (1), (2, 3), (4, 5)).
    const std::vector<VideoRow>& recommendShowVideos();

    QD_DESCRIBED_CODING(QXMainModel)
    BOOST_DESCRIBE_CLASS(QXMainModel, (QXJsonModel), (baseKvUrl), (), ())

private:
    std::vector<VideoRow> _recommendShowVideos;
};

using QXMainModelPtr = std::shared_ptr<QXMainModel>;
