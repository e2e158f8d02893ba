// What the launch's first screen may answer: YVAppDelegate asks it once,
// after the modules are registered and before the window first shows, to lay
// over itself what belongs over it from the start (the login screen, the
// first-run guide). A screen that would only put them there when it appears
// is otherwise built and laid out for a first frame that shows none of it.
// Core finds it under the navigation controller and needs no link to it.
#pragma once

class FirstScreen {
public:
    virtual ~FirstScreen() = default;
    virtual void prepareToShowFirst() = 0;
};
