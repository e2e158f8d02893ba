// Whether the first-run guide is due, and the record that it was left.
//
// "isFirst" absent means a first run: the guide is due, and the favourite
// folder choice ("ISEnableChooseCollectField") starts switched on. Builds
// without the guide stored "isFirst" at the first appearance of the home
// screen, so "isFirst" alone does not prove the guide was seen: leaving the
// guide also stores the marker "guideSeen", and an installation with
// "isFirst" but without the marker sees the guide once more (its folder
// choice, which the person may have changed since, is left alone).
#pragma once

class YVFirstRunGuide {
public:
    // Whether the guide is to be shown now; on a first run also switches the
    // folder choice on (written at once).
    static bool beginIfDue();
    // Whether the guide is due, without changing anything.
    static bool isDue();
    // The guide was left by its login or register button: stores "isFirst"
    // ({"11": "11"}) and the marker, written at once.
    static void finish();

    static constexpr const char* kFirstRunKey = "isFirst";
    static constexpr const char* kSeenKey = "guideSeen";
};
