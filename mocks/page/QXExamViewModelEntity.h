// The stem of a question page as displayed: the styled text, whether the
// stem has pictures, and the text view that shows it (made once per page,
// then given each question's text).
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextView.h"

class QXExamViewModelEntity : public fnd::Object {
public:
    bool containImage = false;
    ui::Size size;
    ui::AttributedString attText;
    std::shared_ptr<ui::TextView> questionTextView;
};
