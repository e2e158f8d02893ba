/*
 * Titles the review screen and its navigation item from typeId.
 */
#include "account/YVFuXiViewController.h"

#include "platform/ui/NavigationItem.h"

QD_REGISTER_CLASS(YVFuXiViewController);

void YVFuXiViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    static const char* const kTitles[] = {"我的笔记", "我的收藏", "错题本", "答题历史"};
    long type = typeId.isNil() ? 1 : typeId.integerValue();
    // A nil typeId counts as 1, and codes outside 1 to 4, such as 7, get the first title.
    title = type >= 1 && type <= 4 ? kTitles[type - 1] : kTitles[0];
    navigationItem()->title = title;
}
