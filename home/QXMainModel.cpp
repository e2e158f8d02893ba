/*
 * Builds the home feed model from a reply dictionary. The base class fills the described field,
 * the four lists are mapped by hand into record vectors, and isFeed checks the reply's shape
 * before a refresh may replace the cache. The video rows are rebuilt into a member on each call.
 */
#include "home/QXMainModel.h"

#include "core/ReplyLists.h"
#include "core/TextFields.h"

QD_REGISTER_CLASS(QXMainModel);

namespace {

// The objects of a list entry mapped into records of one class.
template <class T>
std::vector<std::shared_ptr<T>> mapList(const fnd::Value& list, std::string_view what) {
    std::vector<std::shared_ptr<T>> records;
    // An entry that is absent or not an array gives an empty vector.
    if (!list.isArray()) return records;
    // ReplyLists::capped bounds how many entries are read (kFeedRows) and is given the list's
    // name. An entry that yields no record is skipped rather than stored as null.
    for (const auto& entry : ReplyLists::capped(list.array(), ReplyLists::kFeedRows, what)) {
        if (auto record = QXJsonModel::modelWithDictionary<T>(entry)) records.push_back(record);
    }
    return records;
}

}  // namespace

bool QXMainModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    // Runs after the base init, so the described field (baseKvUrl) is converted with
    // textfields::onlyText. The lists are not described fields and are filled below.
    textfields::convertDescribedFields(*this, textfields::onlyText);
    kvAdList = mapList<QXKvAdModel>(dictionary["kvAdList"], "kvAdList");
    recommendNewsColumnList =
        mapList<QXNewsColumnModel>(dictionary["recommendNewsColumnList"], "recommendNewsColumnList");
    recommendNewsList = mapList<QXNewsModel>(dictionary["recommendNewsList"], "recommendNewsList");
    recommendShowVideoList = mapList<QXVideoModel>(dictionary["recommendShowVideoList"], "recommendShowVideoList");
    return true;
}

std::shared_ptr<QXMainModel> QXMainModel::modelWithData(const fnd::Value& data) {
    return QXJsonModel::modelWithDictionary<QXMainModel>(data);
}

bool QXMainModel::isFeed(const fnd::Value& data) {
    if (!data.isDictionary()) return false;
    for (const char* list : {"kvAdList", "recommendNewsColumnList", "recommendNewsList", "recommendShowVideoList"}) {
        const fnd::Value& entry = data.safeObjectForKey(list);
        // A missing list passes and only a present non-array fails: {"kvAdList": "x"} is no feed,
        // while {} is one.
        if (!entry.isNil() && !entry.isArray()) return false;
    }
    return true;
}

const std::vector<QXMainModel::VideoRow>& QXMainModel::recommendShowVideos() {
    _recommendShowVideos.clear();
    const auto& videos = recommendShowVideoList;
    std::size_t next = 0;
    // With 3 videos, index 0 goes alone and next becomes 1. The loop then pairs (1, 2) and stops
    // when next reaches 3.
    if (videos.size() % 2 == 1) _recommendShowVideos.push_back({videos[next++]});
    // The condition next + 1 < size only admits whole pairs. After the odd video is taken the rest
    // is even, so none is left over.
    for (; next + 1 < videos.size(); next += 2) _recommendShowVideos.push_back({videos[next], videos[next + 1]});
    return _recommendShowVideos;
}
