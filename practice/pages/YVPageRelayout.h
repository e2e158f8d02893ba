// Gathers a question page's requests to lay itself out again (its pictures
// arrive one by one) into one pass on the UI thread, run only while the page
// still lives. A page keeps one and asks it from its picture callbacks.
#pragma once

#include <functional>

#include "platform/foundation/Dispatch.h"

class YVPageRelayout {
public:
    // Schedules `pass` unless a pass is already waiting; `owner` is the page
    // that holds this object.
    template <class Owner>
    void request(Owner* owner, std::function<void()> pass) {
        if (pending_) return;
        pending_ = true;
        fnd::dispatchAsyncMain(owner, [this, pass = std::move(pass)] {
            pending_ = false;
            pass();
        });
    }

private:
    bool pending_ = false;
};
