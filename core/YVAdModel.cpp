/*
 * Builds an advertisement record by copying eleven dictionary entries into same-named fields, each
 * read with `safeObjectForKey`; no entry is converted or checked.
 */
#include "core/YVAdModel.h"

QD_REGISTER_CLASS(YVAdModel);

std::shared_ptr<YVAdModel> YVAdModel::initWithDict(const fnd::Value& dict) {
    auto model = std::make_shared<YVAdModel>();
    model->title = dict.safeObjectForKey("title");
    // The entry "id" lands in `adid`.
    model->adid = dict.safeObjectForKey("id");
    model->platform = dict.safeObjectForKey("platform");
    model->content = dict.safeObjectForKey("content");
    model->startTime = dict.safeObjectForKey("startTime");
    model->endTime = dict.safeObjectForKey("endTime");
    model->status = dict.safeObjectForKey("status");
    model->adImage = dict.safeObjectForKey("adImage");
    model->type = dict.safeObjectForKey("type");
    model->createTime = dict.safeObjectForKey("createTime");
    model->ad = dict.safeObjectForKey("ad");
    return model;
}
