// The folders the chooser offers and the one picked: the default folder
// "默认" (id "") first, then the server's folders in the server's order.
// Exactly one folder is picked, and the pick always names a folder of the
// list: a list fetched again keeps the picked folder, found by its id,
// wherever it now stands, and falls back to "默认" when it is gone.
#pragma once

#include <cstddef>
#include <string>

#include "platform/foundation/Value.h"

class YVFolderList {
public:
    static constexpr const char* kDefaultName = "默认";

    YVFolderList();

    // The default folder followed by the records of `serverFolders` (a list; anything else adds none).
    void replaceServerFolders(const fnd::Value& serverFolders);
    // Picks the folder at `index` (ignored outside the list).
    void pick(std::size_t index);

    std::size_t count() const { return array_.count(); }
    std::size_t row() const { return row_; }
    std::string nameAt(std::size_t index) const;
    // "id" of the picked folder: "" for the default folder.
    std::string pickedId() const;
    // The folder records: {"id", "name", "userId", "createTime", "remembers"}.
    const fnd::Value& array() const { return array_; }

private:
    static fnd::Value defaultFolder();

    fnd::Value array_;
    std::size_t row_ = 0;
};
