/*
 * Connects a GLib main context to the main run loop's poll cycle. prepare appends the context's
 * descriptors to the loop's list and shortens its wait; dispatch copies the results back by
 * position, then checks and dispatches the context. A dispatch without a prepare before it does
 * nothing.
 */
#include "platform/webengine/GLibContextSource.h"

#include <algorithm>

namespace web {

GLibContextSource::GLibContextSource(GMainContext* context) : context_(g_main_context_ref(context)) {
    g_main_context_acquire(context_);
}

GLibContextSource::~GLibContextSource() {
    g_main_context_release(context_);
    g_main_context_unref(context_);
}

void GLibContextSource::prepare(std::vector<pollfd>& fds, double& maxWait) {
    bool ready = g_main_context_prepare(context_, &priority_);
    gint timeout = -1;
    polled_.resize(std::max<std::size_t>(polled_.size(), 8));
    gint count;
    // The query returns the count it needs; when that is more than the buffer holds, the buffer
    // grows and the query is asked again.
    while ((count = g_main_context_query(context_, priority_, &timeout, polled_.data(),
                                         static_cast<gint>(polled_.size()))) > static_cast<gint>(polled_.size()))
        polled_.resize(static_cast<std::size_t>(count));
    polled_.resize(static_cast<std::size_t>(count));
    for (const GPollFD& polled : polled_) fds.push_back({polled.fd, static_cast<short>(polled.events), 0});
    if (ready) timeout = 0;
    if (timeout >= 0) {
        double seconds = timeout / 1000.0;
        // A negative maxWait means no limit yet: -1 with a 250 ms timeout gives 0.25, while a
        // maxWait of 0.1 stays 0.1.
        maxWait = maxWait < 0 ? seconds : std::min(maxWait, seconds);
    }
    prepared_ = true;
}

void GLibContextSource::dispatch(const pollfd* fds, std::size_t count) {
    if (!prepared_) return;
    prepared_ = false;
    std::size_t n = std::min(count, polled_.size());
    for (std::size_t i = 0; i < n; ++i) polled_[i].revents = static_cast<gushort>(fds[i].revents);
    if (g_main_context_check(context_, priority_, polled_.data(), static_cast<gint>(n)))
        g_main_context_dispatch(context_);
}

}  // namespace web
