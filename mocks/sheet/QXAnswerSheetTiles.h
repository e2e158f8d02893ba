// The tiles of a sheet's sections, built from what each kind of sheet is
// given: an answer-sheet group (its numbers, marked where answered) or a
// score report's part (its numbers, marked where answered right). A tile's
// number is shown from 1; the question it stands for is the index, from 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mocks/answers/QXAssignmentQuestionViewModel.h"
#include "mocks/answers/QXMocksAnswerResultModel.h"
#include "mocks/paper/QXOnlineMockMaterialsModel.h"

class QXAnswerSheetTiles {
public:
    using Tiles = std::vector<QXAssignmentQuestionViewModelPtr>;
    // Far beyond any paper (the longest has 135 questions); a part's range
    // beyond it is cut there.
    static constexpr long long kMostTilesPerPart = 1000;

    // Numbers beiginNO..endNO (none when the first is larger), marked when
    // the group's numberArray holds the index number − 1.
    static Tiles ofGroup(const QXMocksAnswerResultModel& group);
    // Numbers beginNo..endNo (none when the first is larger), marked when
    // doRightNos holds the number.
    static Tiles ofScorePart(const QXOnlineMockMaterialsModel& part);
    // The question index (number − 1) a tile's number text stands for;
    // nothing for a text that is no positive number.
    [[nodiscard]] static std::optional<long> questionIndexOf(const std::string& number);
};
