// What an answer sheet or a score sheet tells its owner: a tile was tapped,
// with the tile's number as it shows (from 1, as text) and where it sits
// (section = part, item = tile within the part).
#pragma once

#include <string>

#include "platform/ui/IndexPath.h"

class QXAnswerSheetViewDelegate {
public:
    virtual ~QXAnswerSheetViewDelegate() = default;
    virtual void cellClickWithNumber(const std::string& number, const ui::IndexPath& indexPath) {
        (void)number;
        (void)indexPath;
    }
};
