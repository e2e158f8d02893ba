// A row of the lesson list: the teacher's round avatar, the lesson's title,
// the teacher's name and the start time as it comes. A rating row is built
// but hidden (nothing shows it).
#pragma once

#include <memory>

#include "live/QXLiveLessonModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXRateView.h"

class QXLive_LessonTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 70;

    static std::shared_ptr<QXLive_LessonTableViewCell> initWithStyle(const std::string& reuseIdentifier);

    void setModel(const QXLiveLessonModelPtr& lesson);
    void setShowRateView(bool show);

    std::weak_ptr<ui::ImageView> userIconImgV;
    std::weak_ptr<ui::Label> lessonTitleLab;
    std::weak_ptr<ui::Label> userNameLab;
    std::weak_ptr<ui::Label> lessonTimeLab;
    std::weak_ptr<QXRateView> startView;
    std::weak_ptr<ui::Label> rateLab;
    QXLiveLessonModelPtr model;
    bool showRateView = false;

    void layoutSubviews() override;

private:
    void build();
};
