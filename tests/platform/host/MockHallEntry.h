// The road a candidate takes from the home screen (logged in) into the hall
// of the sample server's full mock, its first page at rest: the mock tile,
// the online tab, the list scrolled to the mock, a tap on it; and what the
// sample server's record says a hand-in sent.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/foundation/Value.h"
#include "tests/platform/host/SnapshotPixels.h"

namespace qd::test {

// The full mock the demo account signed up for.
inline constexpr const char* kFullMockTitle = "2027国考行测全真模考（第二期）";
inline constexpr long long kFullMockId = 41018;

inline std::string mockHallEntrySteps() {
    return std::string(
               "expect #tileMock 30\n"
               "tap #tileMock\n"
               "expect #mocksTabOnline 10\n"
               "tap #mocksTabOnline\n"
               "expect #mocksList2 10\n"
               "expect \"2027年广东省考行测模考大赛（县级）\" 20\n"
               "expect-idle 20\n"
               "drag 160,520 160,120 2.0\n"
               "expect \"") +
           kFullMockTitle + "\" 10\ntap \"" + kFullMockTitle +
           "\"\n"
           "expect #QXOnlineMockHallViewController.pager 30\n"
           "expect-idle 30\n";
}

// The footer's hand-in of the hall on screen, confirmed, until the screen
// the answer leads to is at rest.
inline constexpr const char* kHallHandInSteps =
    "tap #QXShortCutButton.交卷\nexpect \"确定\" 10\ntap \"确定\"\nexpect-idle 30\n";

// A single choice on the page of the question shown (from 0), which the
// hall follows to the next question.
inline std::string hallPickSteps(int question, int option) {
    return "drag 160,420 160,160 0.3\ntap #examOption." + std::to_string(option) + "\nexpect #examStem." +
           std::to_string(question + 1) + " 10\n";
}

// A snapshot of the answer sheet shows questions 1 and 2 answered and 3
// not: a point inside each of the first row's tiles beside the number,
// filled with the answered tiles' colour, white in an empty ring.
inline void expectTheFirstTwoTilesAnswered(const std::filesystem::path& sheet) {
    constexpr double kTileX[] = {22, 86, 150};
    constexpr double kTileY = 126;
    for (int tile : {0, 1}) EXPECT_TRUE(showsColourAt(sheet, kTileX[tile], kTileY, "#23ACC4")) << "tile " << tile + 1;
    EXPECT_TRUE(showsColourAt(sheet, kTileX[2], kTileY, "#FFFFFF")) << "tile 3";
}

// The choices of the last hand-in of a mock among `handIns` (the server's
// record of "onlineExam/handInExam"): question index -> the choice sent,
// questions left blank left out.
inline std::map<long long, std::string> handedInChoices(const fnd::Value& handIns, long long subjectId) {
    std::map<long long, std::string> choices;
    for (const auto& handIn : handIns.array()) {
        if (handIn["data"]["doQuestion"]["subjectId"].integerValue() != subjectId) continue;
        choices.clear();
        for (const auto& detail : handIn["data"]["doQuestionDetails"].array())
            if (!detail["userChoice"].stringValue().empty())
                choices[detail["index"].integerValue()] = detail["userChoice"].stringValue();
    }
    return choices;
}

}  // namespace qd::test
