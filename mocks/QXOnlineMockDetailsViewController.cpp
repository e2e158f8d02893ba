#include "mocks/QXOnlineMockDetailsViewController.h"

#include "platform/foundation/Format.h"
#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_SCREEN(QXOnlineMockDetailsViewController);

namespace {

std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

}  // namespace

void QXOnlineMockDetailsViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "在线模考";
    navigationItem()->title = title;
    if (!mOnlineMockModel) return;
    const QXOnlineMockModel& mock = *mOnlineMockModel;
    qxu::showPlaceholderContent(view(), textOf(mock.subjectTitle),
                                {{"出题人", textOf(mock.author)},
                                 {"考试时间", textOf(mock.examTime)},
                                 {"已报名", fnd::format("%lld人", mock.buyerCount)},
                                 {"简介", textOf(mock.description_)}});
}
