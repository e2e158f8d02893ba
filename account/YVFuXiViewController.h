// The review centre of the study records (notes, favourites, wrong-question
// book, answer history), the scene "YVFuXiViewController" of the storyboard
// "Main". For now the least screen the user centre opens: `setTypeId`, given
// before the screen shows, picks the list (1 notes, 2 favourites, 3 wrong
// questions, 4 answer history; nothing means 1), which the title names. The
// lists come with the study records; the class lives here until then because
// every scene of "Main" must be linked wherever "Main" loads.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class YVFuXiViewController : public ui::ViewController {
public:
    void setTypeId(const fnd::Value& typeId) { this->typeId = typeId; }
    void viewDidLoad() override;

    fnd::Value typeId;
};
