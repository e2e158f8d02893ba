// One request in flight per toggle (a video's like or favourite, a
// comment's like, a channel's follow). A toggle request is sent with the
// state the user is in now; a second tap before the reply would send the
// same stale state again, and its reply would flip the shown state against
// the server's. So a tap asks for a ticket first and is ignored while the
// toggle's ticket is out. The ticket frees the toggle once the reply has
// been handled (`land`), a refusal's too: the reading again that follows a
// refusal holds nothing (it can take a minute; a ReadingOrder keeps it from
// undoing a newer toggle's answer). A completion let go without running
// frees it as it goes.
#pragma once

#include <memory>
#include <set>
#include <string>

class QXVideoToggleGate {
public:
    class Ticket {
    public:
        explicit Ticket(std::string key) : key_(std::move(key)) {}
        ~Ticket();
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;

        // The toggle may be tapped again.
        void land();

    private:
        std::string key_;
        bool landed_ = false;
    };
    using TicketPtr = std::shared_ptr<Ticket>;

    // The ticket for the toggle, or nothing while one is out.
    static TicketPtr begin(const std::string& kind, const std::string& id);
    static bool isInFlight(const std::string& kind, const std::string& id);

private:
    static std::set<std::string>& keys();
};
