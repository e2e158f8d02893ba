// A GLib main context served by the main run loop: before each wait it
// prepares the context and hands the loop the context's descriptors and
// time-out; after the wait it checks and dispatches what became ready. The
// context is acquired by the loop's thread for the life of the source.
//
// Internal to the engine module (this header includes GLib).
#pragma once

#include <glib.h>

#include <vector>

#include "platform/foundation/RunLoop.h"

namespace web {

class GLibContextSource : public fnd::PollSource {
public:
    explicit GLibContextSource(GMainContext* context);
    ~GLibContextSource() override;

    void prepare(std::vector<pollfd>& fds, double& maxWait) override;
    void dispatch(const pollfd* fds, std::size_t count) override;

private:
    GMainContext* context_;
    std::vector<GPollFD> polled_;
    gint priority_ = 0;
    bool prepared_ = false;
};

}  // namespace web
