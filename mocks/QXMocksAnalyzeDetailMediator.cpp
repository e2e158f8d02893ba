#include "mocks/QXMocksAnalyzeDetailMediator.h"

#include <algorithm>

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "mocks/QXMocksReferenceAnalyzeProxy.h"

QD_REGISTER_CLASS(QXMocksAnalyzeDetailMediator);

namespace {

// The category's name as the analysis on record gives it.
std::string nameOfCategory(long long categoryId) {
    auto proxy = WQClient::getInstance()->retrieveProxyAs<QXMocksReferenceAnalyzeProxy>("QXMocksReferenceAnalyzeProxy");
    if (!proxy || !proxy->dataModel) return {};
    for (const auto& question : proxy->dataModel->dataArray)
        if (question && question->categoryData && question->categoryData->id == categoryId)
            return question->categoryAllName.empty() ? question->categoryData->name : question->categoryAllName;
    return {};
}

}  // namespace

std::shared_ptr<QXMocksAnalyzeDetailViewController> QXMocksAnalyzeDetailMediator::detailScreen() {
    if (!screen_) screen_ = std::make_shared<QXMocksAnalyzeDetailViewController>();
    return screen_;
}

void QXMocksAnalyzeDetailMediator::handleNotification(const mvc::Notification& notification) {
    if (notification.name() != kOpen) return;
    const long long categoryId = notification.body().integerValue();
    auto screen = detailScreen();
    screen->setCategory(categoryId, nameOfCategory(categoryId));
    auto access = NavigationAccess::current();
    auto navigation = access ? access->curNavigationController() : nullptr;
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    if (!stack.empty() && stack.back() == screen) return;
    if (std::find(stack.begin(), stack.end(), screen) != stack.end()) navigation->popToViewController(screen, true);
    else navigation->pushViewController(screen, true);
}
