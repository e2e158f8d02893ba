// The favourites a mock bar has on their way, by item: from the send
// ("remember/add" or "remember/cancel") until the item has been read again
// and the bar shows what the server holds now. Until then the record still
// says what the send was made from, so a second tap on 收藏 would send the
// same again (a second cancel, refused as no favourite and said so over
// the first one's success, or an add where a cancel was meant): a tap on
// the item's 收藏 meanwhile sends nothing. The loading box over the request
// does not cover the reading again.
#pragma once

#include <set>

class QXMocksFavouritesOnTheirWay {
public:
    bool contains(long long itemId) const { return items_.contains(itemId); }
    void setOut(long long itemId) { items_.insert(itemId); }
    // The send failed, or the item was read again (or could not be).
    void settled(long long itemId) { items_.erase(itemId); }

private:
    std::set<long long> items_;
};
