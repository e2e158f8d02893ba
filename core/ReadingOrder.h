// Which readings of an item a screen may still take. After a change it sent
// (a favourite, a note, a removal from a list, a saved field), a screen shows
// what the change's answer left and reads the item again for the rest; a
// reading can land late, after a newer change has been answered or after a
// newer reading has been taken, and would then put back what the server held
// before. So a reading is taken only when it reflects the latest change:
//   - dropped when it was sent before the item's latest accepted change was
//     answered (`changeAnswered`);
//   - dropped when a reading of the item sent after it was taken already.
// A dropped reading changes nothing: the state stays as the newest answer or
// reading left it, and the reading that follows that answer brings the rest.
// Nothing is held while a reading is out: the controls act on what the last
// accepted answer said.
//
//   auto ticket = readings_.sending(questionId);
//   request.send(this, [this, ticket](const ServerAnswer& answer) {
//       if (answer && !readings_.take(ticket)) return;  // older than what is shown
//       ...
//   });
//   ...
//   if (change.accepted()) readings_.changeAnswered(questionId);
//
// Items are named by the screen (a question's id, "" for a whole list).
// Failed readings are not taken and mark nothing.
//
// An order kept apart for the answers to a thing's changes, and never told
// `changeAnswered`, applies the newest change: an editor left with its save
// out can save again, and the older save's answer, landing after the newer
// one was taken, is dropped (a profile field saved twice).
#pragma once

#include <cstdint>
#include <map>
#include <string>

class ReadingOrder {
public:
    // A reading on its way: the item it reads and when it was sent.
    struct Ticket {
        std::string item;
        std::uint64_t sent = 0;
    };

    // A reading of `item` goes out now.
    [[nodiscard]] Ticket sending(std::string item);
    // An accepted change of `item` was answered: readings sent before now
    // may hold what the server had before it.
    void changeAnswered(const std::string& item);
    // Whether the reading that landed may be taken (it reflects the latest
    // change, and no newer reading was taken); when so, it is the newest taken.
    [[nodiscard]] bool take(const Ticket& ticket);
    // Whether the reading would be taken, without taking it.
    bool isCurrent(const Ticket& ticket) const;

private:
    struct Marks {
        std::uint64_t changed = 0;
        std::uint64_t taken = 0;
    };
    std::map<std::string, Marks, std::less<>> marks_;
};
