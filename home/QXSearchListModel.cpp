/*
 * Builds one page of search hits from a reply dictionary: a count, then the hits that pass
 * QXSearchModel::modelWithDictionary.
 */
#include "home/QXSearchListModel.h"

#include "core/ReplyLists.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXSearchListModel);

std::shared_ptr<QXSearchListModel> QXSearchListModel::modelWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto model = std::make_shared<QXSearchListModel>();
    model->count = videofields::count(dictionary["count"]);
    const fnd::Value& list = dictionary["list"];
    // An absent or non-array list still returns the model, with its count set and no hits.
    if (!list.isArray()) return model;
    // Hits for which modelWithDictionary returns nothing are dropped, so list may be shorter than
    // the bounded input.
    for (const auto& element : ReplyLists::capped(list.array(), ReplyLists::kFeedRows, "search hits")) {
        if (auto hit = QXSearchModel::modelWithDictionary(element)) model->list.push_back(std::move(hit));
    }
    return model;
}
