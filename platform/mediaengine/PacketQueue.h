// The demuxed packets waiting for one decoder, bounded in bytes. A null
// packet marks a seek (the decoder flushes and starts over); `end` marks the
// input's end (the decoder drains). Not locked: its source's lock guards it.
#pragma once

#include <cstdint>
#include <deque>

extern "C" {
#include <libavcodec/packet.h>
}

namespace media {

class PacketQueue {
public:
    struct Item {
        AVPacket* packet = nullptr;  // owned
        bool end = false;
    };

    explicit PacketQueue(std::size_t mostBytes) : mostBytes_(mostBytes) {}
    ~PacketQueue() { clear(); }
    PacketQueue(const PacketQueue&) = delete;
    PacketQueue& operator=(const PacketQueue&) = delete;

    bool full() const { return bytes_ >= mostBytes_; }
    bool empty() const { return items_.empty(); }

    void push(Item item) {
        if (item.packet) bytes_ += static_cast<std::size_t>(item.packet->size);
        items_.push_back(item);
    }

    Item pop() {
        Item item = items_.front();
        items_.pop_front();
        if (item.packet) bytes_ -= static_cast<std::size_t>(item.packet->size);
        return item;
    }

    void clear() {
        for (auto& item : items_) av_packet_free(&item.packet);
        items_.clear();
        bytes_ = 0;
    }

private:
    std::deque<Item> items_;
    std::size_t bytes_ = 0;
    std::size_t mostBytes_;
};

}  // namespace media
