// The watch behind "讲解加载中...": the lesson screens show that text over a
// lesson until its web view's engine has painted it at the web view's new
// height, so the candidate never looks at a blank or half-painted page.
//
// Painted means a frame at the web view's size with ink in the top 100
// points, where every lesson has its heading: the engine paints a resized
// page in parts, a picture further down at times before the text. The watch
// looks every 0.05 s and gives up after 100 looks (5 s), hiding the text
// anyway rather than leaving it over a lesson that is there.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

class YVLessonPaintWatch : public fnd::Object {
public:
    static constexpr double kLookSeconds = 0.05;
    static constexpr int kLooks = 100;
    static constexpr double kHeadingHeight = 100;

    ~YVLessonPaintWatch() override;

    // Hides the loading text once the web view's lesson is painted; a watch
    // already running starts counting its looks again. The text's showing
    // and place are the screen's.
    void watch(const std::shared_ptr<web::WebView>& web, const std::shared_ptr<ui::Label>& loading);
    bool isWatching() const { return timer_ && timer_->isValid(); }

    // The engine's last frame has the web view's size and ink in its top 100 points.
    static bool lessonTopIsPainted(const web::WebView& web);

private:
    void look();
    void stop();

    std::weak_ptr<web::WebView> web_;
    std::weak_ptr<ui::Label> loading_;
    std::shared_ptr<fnd::Timer> timer_;
    int looks_ = 0;
};
