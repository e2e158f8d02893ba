/*
 * Turns a part's first and last question numbers into tile view models, each showing its number as
 * text and flagged when the part's list marks it. Both builders share tilesFrom and differ only in
 * the test: a group looks up number − 1, a score part the number itself. questionIndexOf goes back
 * from a tile's text to an index from 0.
 */
#include "mocks/sheet/QXAnswerSheetTiles.h"

#include <algorithm>
#include <charconv>

#include "platform/foundation/Format.h"

namespace {

template <class Marked>
QXAnswerSheetTiles::Tiles tilesFrom(long long first, long long last, Marked marked) {
    QXAnswerSheetTiles::Tiles tiles;
    // The numbers come from the server: a range no paper has must not take
    // the handset's memory with it.
    if (first > last) return tiles;
    // The difference is taken unsigned so it cannot overflow, then capped: 1..20 gives 20 tiles,
    // 5..5 gives one, 1..5000 gives 1000 (1..1000).
    auto span = static_cast<unsigned long long>(last) - static_cast<unsigned long long>(first);
    auto count = std::min<unsigned long long>(span, QXAnswerSheetTiles::kMostTilesPerPart - 1) + 1;
    for (unsigned long long i = 0; i < count; ++i) {
        long long number = first + static_cast<long long>(i);
        auto tile = std::make_shared<QXAssignmentQuestionViewModel>();
        tile->setCount(fnd::format("%ld", static_cast<long>(number)));
        tile->setSelect(marked(number));
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

template <class List>
bool holds(const List& list, long long value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

QXAnswerSheetTiles::Tiles QXAnswerSheetTiles::ofGroup(const QXMocksAnswerResultModel& group) {
    return tilesFrom(group.beiginNO, group.endNO,
                     [&](long long number) { return holds(group.numberArray, number - 1); });
}

QXAnswerSheetTiles::Tiles QXAnswerSheetTiles::ofScorePart(const QXOnlineMockMaterialsModel& part) {
    return tilesFrom(part.beginNo, part.endNo, [&](long long number) { return holds(part.doRightNos, number); });
}

std::optional<long> QXAnswerSheetTiles::questionIndexOf(const std::string& number) {
    long value = 0;
    const char* end = number.data() + number.size();
    auto [rest, error] = std::from_chars(number.data(), end, value);
    // The whole text must be digits: "12" gives 11, while "0" and "12a" give nothing.
    if (error != std::errc() || rest != end || value < 1) return std::nullopt;
    return value - 1;
}
