// Records the facade notifications of the given names as they are sent
// (name, body, type), through a real listener on the facade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EasyMediator.h"
#include "platform/foundation/OwnerBound.h"

namespace qd::test {

// Owns an EasyMediator listener for its whole life. Tests read and clear `sent` between steps.
class FacadeRecorder : public fnd::Object {
public:
    struct Sent {
        std::string name;
        fnd::Value body;
        std::string type;
    };

    static std::shared_ptr<FacadeRecorder> listening(std::vector<std::string> names) {
        auto recorder = std::make_shared<FacadeRecorder>();
        // The callback captures a raw pointer. Capturing the shared recorder would make the
        // recorder own a callback that owns the recorder.
        recorder->listener_->startUpListen(
            fnd::bindToOwner<const mvc::Notification&>(recorder,
                                                       [raw = recorder.get()](const mvc::Notification& sent) {
                                                           raw->sent.push_back({sent.name(), sent.body(), sent.type()});
                                                       }),
            std::move(names));
        return recorder;
    }
    // Shutting the listener down here means that resetting the last shared_ptr stops recording.
    ~FacadeRecorder() override { listener_->shutDown(); }

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& one : sent) all.push_back(one.name);
        return all;
    }

    // Appended in the order the notices arrive.
    std::vector<Sent> sent;

private:
    std::shared_ptr<EasyMediator> listener_ = std::make_shared<EasyMediator>("FacadeRecorder");
};

}  // namespace qd::test
