#include "core/UQWorker.h"

QD_REGISTER_CLASS(UQWorker);

std::shared_ptr<UQWorker> UQWorker::withName(std::string name) {
    auto worker = std::make_shared<UQWorker>();
    worker->setName(std::move(name));
    return worker;
}

UQWorker::~UQWorker() {
    // A virtual hook called from a destructor reaches this class's own (empty) one.
    detachTarget();
}

std::shared_ptr<UQWorker> UQWorker::catchTarget(const fnd::ObjectPtr& target) {
    _weakObject = target;
    onCatchTarget();
    return self<UQWorker>();
}

void UQWorker::detachTarget() {
    if (_weakObject.expired()) return;
    onDetachTarget();
    _weakObject.reset();
}
