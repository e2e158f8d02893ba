#include "mocks/QXMocksMainTabViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_CLASS(QXMocksMainTabViewController);

void QXMocksMainTabViewController::loadView() {
    title = "模拟考试";
    navigationItem()->title = title;
    auto root = std::make_shared<ui::View>(ui::Screen::mainScreen().bounds());
    root->setBackgroundColor(ui::Color::hex(0xF0F0F0));
    auto note = std::make_shared<ui::Label>(ui::Rect{20, 180, root->bounds().width() - 40, 60});
    note->setText("模拟考试即将上线");
    note->setTextAlignment(ui::TextAlignment::Center);
    note->setTextColor(ui::Color::hex(0x8A8A8A));
    root->addSubview(note);
    setView(root);
}
