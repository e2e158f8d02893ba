// A named worker that attaches itself weakly to a target object and belongs
// to at most one UQWorkerHolder. The hooks are for subclasses. Nothing in the
// application uses workers yet; they come with the mission scheduler.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class UQWorkerHolder;

class UQWorker : public fnd::Object {
public:
    static std::shared_ptr<UQWorker> withName(std::string name);
    // Lets the target go (with onDetachTarget) first.
    ~UQWorker() override;

    void setName(std::string name) { _mpWorkerName = std::move(name); }
    const std::string& workerName() const { return _mpWorkerName; }

    // Holds the target weakly and runs onCatchTarget; gives this worker.
    std::shared_ptr<UQWorker> catchTarget(const fnd::ObjectPtr& target);
    // When the target still exists: runs onDetachTarget, then lets it go.
    void detachTarget();
    fnd::ObjectPtr targetObject() const { return _weakObject.lock(); }

    std::shared_ptr<UQWorkerHolder> workerHolder() const { return _workerHolder.lock(); }
    void setWorkerHolder(const std::shared_ptr<UQWorkerHolder>& holder) { _workerHolder = holder; }

    virtual void onRegister() {}
    virtual void onRemove() {}
    virtual void onCatchTarget() {}
    virtual void onDetachTarget() {}

private:
    std::string _mpWorkerName;
    std::weak_ptr<fnd::Object> _weakObject;
    std::weak_ptr<UQWorkerHolder> _workerHolder;
};
