// Memory for large bitmaps (a whole screen's surface): an anonymous mapping
// aligned to, and advised for, the kernel's huge pages. A screen-sized bitmap
// touched page by page takes some 700 page faults, the costliest part of
// drawing the first frame on a virtual machine; in huge pages it takes two.
// Small bitmaps stay on the heap: `worthIt` says which is which.
//
//   if (ui::PixelMemory::worthIt(bytes)) auto memory = ui::PixelMemory::allocate(bytes);
#pragma once

#include <cstddef>
#include <memory>

namespace ui {

class PixelMemory {
public:
    static bool worthIt(std::size_t bytes);
    // Zero-filled; nullptr when the system has no memory to give.
    static std::unique_ptr<PixelMemory> allocate(std::size_t bytes);
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    PixelMemory(void* mapping, std::size_t mappedBytes, unsigned char* data, std::size_t size);

    void* mapping_;
    std::size_t mappedBytes_;
    unsigned char* data_;
    std::size_t size_;
};

}  // namespace ui
