#include "practice/drill/YVXingCeLianXiDetailViewController.h"

#include "platform/foundation/Object.h"

QD_REGISTER_CLASS(YVXingCeLianXiDetailViewController);

void YVXingCeLianXiDetailViewController::viewDidLoad() { ui::ViewController::viewDidLoad(); }

void YVXingCeLianXiDetailViewController::lianxiPlistFileWrite(const fnd::Value& record) { (void)record; }

void YVXingCeLianXiDetailViewController::showQuestionAtIndex(std::size_t index) { currentIndex = index; }

void YVXingCeLianXiDetailViewController::next() {}

void YVXingCeLianXiDetailViewController::previous() {}

void YVXingCeLianXiDetailViewController::loadQuestions() {}

void YVXingCeLianXiDetailViewController::questionsArrived(const fnd::Value& reply) { (void)reply; }

void YVXingCeLianXiDetailViewController::buildBars() {}

void YVXingCeLianXiDetailViewController::updateButtons() {}
