// A favourite of a question or an analysis; present means favourited. The
// cancel request needs its `id`.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockRemeberModel : public QXJsonModel {
public:
    std::string id;
    std::string favoriteId;  // the folder
    std::string resolveId;
    std::string moduleId;
    std::string favorite;

    QD_MOCK_RECORD(QXOnlineMockRemeberModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockRemeberModel, (QXJsonModel), (id, favoriteId, resolveId, moduleId, favorite), (),
                         ())
};

using QXOnlineMockRemeberModelPtr = std::shared_ptr<QXOnlineMockRemeberModel>;
