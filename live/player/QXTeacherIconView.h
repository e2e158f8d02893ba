// A strip of round teacher avatars with names under them, 47 points apart.
// A new list updates the icons it reaches and leaves those of a longer
// earlier list as they were.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

class QXUserModel;

class QXTeacherIconView : public ui::View {
public:
    // `initWithDataArray:`
    explicit QXTeacherIconView(std::vector<std::shared_ptr<QXUserModel>> teachers = {});
    std::string className() const override { return "QXTeacherIconView"; }

    void setArray(std::vector<std::shared_ptr<QXUserModel>> teachers);
    const std::vector<std::shared_ptr<QXUserModel>>& array() const { return teachers_; }

    static constexpr long kFirstTag = 10086;

private:
    void executeStrategy();

    std::vector<std::shared_ptr<QXUserModel>> teachers_;
};
