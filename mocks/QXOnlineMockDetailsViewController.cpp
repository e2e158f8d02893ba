#include "mocks/QXOnlineMockDetailsViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_SCREEN(QXOnlineMockDetailsViewController);

void QXOnlineMockDetailsViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "在线模考";
    navigationItem()->title = title;
    view()->setBackgroundColor(ui::Color::hex(0xFFFFFF));
    if (!mOnlineMockModel) return;
    const QXOnlineMockModel& mock = *mOnlineMockModel;
    qxu::showPlaceholderContent(view(), textfields::textOrEmpty(mock.subjectTitle),
                                {{"出题人", textfields::textOrEmpty(mock.author)},
                                 {"考试时间", textfields::textOrEmpty(mock.examTime)},
                                 {"已报名", fnd::format("%lld人", mock.buyerCount)},
                                 {"简介", textfields::textOrEmpty(mock.description_)}});
}
