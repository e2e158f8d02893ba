// What became of an item's favourite or note once the server answered a
// change to it (a question's or an exam-point lesson's "remember" and "note"
// records). The screen that shows the item takes it at once, so what the
// screen shows never waits on the reading again that follows, which may
// fail: an accepted add gives the new favourite's id ("data"."id"), an
// accepted cancel leaves none, an accepted note is what was sent.
//
// Where the answer does not say (a refusal, which may show that the screen's
// record was stale, no reply at all, an add or a new note whose answer named
// no id), the item's record is marked as perhaps stale, and the next tap on
// its button reads the item first and acts on what it says, so that nothing
// already done is sent again. A session refusal (the error-code handling
// turns it into a new login) changed nothing and leaves no change; nor does
// an answer dropped with its session, whose screen reads its item again for
// the next login.
#pragma once

#include <optional>
#include <string>

#include "core/ServerAnswer.h"

struct YVStudyRecordChange {
    enum class Kind {
        // Filed as a favourite: `id` is the new favourite's id, "" when the answer named none.
        Filed,
        // The favourite is gone.
        Cancelled,
        // The note was saved: `note` is the text sent, `id` the note's id ("" when not known).
        NoteSaved,
        // What the server holds of the favourite, or of the note, is not known.
        FavouriteMayBeStale,
        NoteMayBeStale,
    };

    Kind kind = Kind::FavouriteMayBeStale;
    std::string id;
    std::string note;
    // Whether the screen reads the item again after it: after an accepted
    // change (for what else the item holds) and after a refusal (the record
    // may have been stale); not after a failure, whose reading would fail too.
    bool readAgain = false;

    // Whether it concerns the note (else the favourite).
    bool aboutTheNote() const { return kind == Kind::NoteSaved || kind == Kind::NoteMayBeStale; }
    // Whether the server accepted the change: readings of the item sent
    // before this answer are older than what it left (`ReadingOrder`).
    bool accepted() const { return kind == Kind::Filed || kind == Kind::Cancelled || kind == Kind::NoteSaved; }

    // What the answer to a favourite's add (`cancel` false) or cancel leaves;
    // nothing for a session refusal.
    static std::optional<YVStudyRecordChange> ofFavourite(const ServerAnswer& answer, bool cancel);
    // What the answer to a note's save leaves: the text sent, and its id from
    // the answer or, for a note that had one (`sentId` not empty nor "0"), that.
    static std::optional<YVStudyRecordChange> ofNote(const ServerAnswer& answer, const std::string& sentText,
                                                     const std::string& sentId);
};
