/*
 * Keeps the chooser's folders in one array value whose slot 0 is always the default record, with
 * `row_` indexing the pick. `replaceServerFolders` rebuilds the array and finds the pick again by
 * id, `pick` moves it only within bounds, and `nameAt` and `pickedId` read fields through
 * `textOrEmpty`.
 */
#include "records/YVFolderList.h"

#include "core/TextFields.h"

YVFolderList::YVFolderList() : array_(fnd::Array{defaultFolder()}) {}

fnd::Value YVFolderList::defaultFolder() {
    return fnd::Value(
        fnd::Dictionary{{"id", ""}, {"name", kDefaultName}, {"userId", ""}, {"createTime", ""}, {"remembers", ""}});
}

void YVFolderList::replaceServerFolders(const fnd::Value& serverFolders) {
    fnd::Array folders{defaultFolder()};
    if (serverFolders.isArray()) {
        for (std::size_t i = 0; i < serverFolders.count(); ++i) folders.push_back(serverFolders.at(i));
    }
    // The id is read before `array_` is replaced, while `row_` still indexes the old list. With a
    // new server list [{id "9"}, {id "7"}], a picked "7" lands on row 2.
    const std::string picked = pickedId();
    array_ = fnd::Value(std::move(folders));
    row_ = 0;
    // "默认" stays picked, whatever a server folder without an id would match.
    if (picked.empty()) return;
    // The search starts at 1 so the default record is skipped, and it stops at the first match
    // when ids repeat.
    for (std::size_t i = 1; i < array_.count(); ++i) {
        if (textfields::textOrEmpty(array_.at(i)["id"]) == picked) {
            row_ = i;
            break;
        }
    }
}

void YVFolderList::pick(std::size_t index) {
    if (index < array_.count()) row_ = index;
}

std::string YVFolderList::nameAt(std::size_t index) const {
    return index < array_.count() ? textfields::textOrEmpty(array_.at(index)["name"]) : std::string();
}

std::string YVFolderList::pickedId() const { return textfields::textOrEmpty(array_.at(row_)["id"]); }
