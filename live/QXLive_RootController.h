// The live-course list, the tab shell's second tab. For now the least screen
// the shell needs: its title and the way to the user's own courses (the
// shell's right bar button calls `onMyCourse:`). The list itself comes with
// the live-lesson feature.
#pragma once

#include "shell/QXUViewController.h"

class QXLive_RootController : public QXUViewController {
public:
    void viewDidLoad() override;

    // Pushes the user's courses, animated.
    void onMyCourse(const fnd::ObjectPtr& sender);

    static void outlets(ui::OutletTable<QXLive_RootController>& table);
};
