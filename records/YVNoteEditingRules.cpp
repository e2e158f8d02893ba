/*
 * Pure rules for the note editor: the remaining-length counter, the verdict on each keystroke or
 * paste, the empty-text check, and the path and parameters of a save.
 */
#include "records/YVNoteEditingRules.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

std::string YVNoteEditingRules::counterText(const std::string& text) {
    const long length = static_cast<long>(fnd::text::utf16Length(text));
    // Length is counted in UTF-16 units, so a character outside the basic plane costs 2: "a😀"
    // shows "2997/3000".
    return fnd::format("%ld/3000", static_cast<long>(kLimit) - length);
}

YVNoteEditingRules::Edit YVNoteEditingRules::judge(const std::string& keyboardLanguage, const std::string& text,
                                                   ui::Range range, const std::string& replacement) {
    // The keyboard check comes first, so the emoji keyboard refuses even a deletion.
    if (keyboardLanguage.empty() || keyboardLanguage == "emoji") return Edit::RefuseEmoji;
    // The limit is checked on the text after the change, so a change that shrinks the text passes
    // even at the limit. At 2999 units, a 2-unit paste is refused.
    if (fnd::text::utf16LengthAfterReplacing(text, range.location, range.length, replacement) > kLimit)
        return Edit::Refuse;
    // Only a replacement that is exactly one newline closes the keyboard; a paste containing
    // newlines is accepted.
    if (replacement == "\n") return Edit::CloseKeyboard;
    return Edit::Accept;
}

std::optional<std::string> YVNoteEditingRules::refusal(const std::string& text) {
    if (fnd::text::trimmed(text).empty()) return std::string(kEmptyMessage);
    return std::nullopt;
}

// "0" is a question; "1" or any other nonzero integer value is a lesson.
bool YVNoteEditingRules::isLesson(const std::string& type) { return fnd::Value(type).integerValue() != 0; }

std::string YVNoteEditingRules::path(const Save& save) { return save.isCorr ? "correct/addCorr" : "note/operateNote"; }

fnd::Dictionary YVNoteEditingRules::parameters(const Save& save, const std::string& text) {
    const char* idKey = isLesson(save.type) ? "resolveId" : "questionId";
    // An error report sends its text under "correct", with no note id and no user choice.
    if (save.isCorr) return {{"correct", text}, {"typ", save.type}, {idKey, save.itemId}, {"moduleId", save.moduleId}};
    fnd::Dictionary parameters{
        {"note", text}, {"typ", save.type}, {"moduleId", save.moduleId}, {"id", existingNoteId(save.noteID)}};
    // The id key follows the type: "resolveId" for a lesson, "questionId" for a question, each
    // holding itemId. Only a question adds "userChoice".
    parameters.set(idKey, save.itemId);
    if (!isLesson(save.type)) parameters.set("userChoice", save.choice);
    return parameters;
}

std::string YVNoteEditingRules::existingNoteId(const std::string& noteID) {
    // An id of "0" or "" becomes "", which the save sends as "id" for a new note.
    return fnd::Value(noteID).integerValue() == 0 ? std::string() : noteID;
}
