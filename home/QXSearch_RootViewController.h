// The question search, made by `newThis` (storyboard "QXSearch") and shown
// without the navigation bar. For now the least screen: its own top bar
// with the search field and a cancel button that goes back; searching
// comes with the search feature.
#pragma once

#include "shell/QXUViewController.h"

class QXSearch_RootViewController : public QXUViewController {
public:
    void onCancel(const fnd::ObjectPtr& sender);

    static void outlets(ui::OutletTable<QXSearch_RootViewController>& table);
};
