#include "mocks/analysis/QXMocksAnalyzeDetailViewController.h"

#include "platform/foundation/Format.h"
#include "platform/ui/NavigationItem.h"

QD_REGISTER_SCREEN(QXMocksAnalyzeDetailViewController);

void QXMocksAnalyzeDetailViewController::setCategory(long long categoryId, std::string name) {
    categoryId_ = categoryId;
    name_ = std::move(name);
    if (label_) show();
}

std::string QXMocksAnalyzeDetailViewController::categoryText() const {
    if (name_.empty()) return fnd::format("考点编号：%ld", categoryId_);
    return fnd::format("考点：%@（编号%ld）", name_, categoryId_);
}

void QXMocksAnalyzeDetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = kTitle;
    navigationItem()->title = title;
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    label_ = std::make_shared<ui::Label>(ui::Rect{15, 20, view()->bounds().width() - 30, 60});
    label_->setNumberOfLines(0);
    label_->setFont(ui::Font::systemFontOfSize(17));
    view()->addSubview(label_);
    show();
}

void QXMocksAnalyzeDetailViewController::show() { label_->setText(categoryText()); }
