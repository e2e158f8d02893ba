#include "platform/ui/PixelMemory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>

namespace ui {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t value, std::size_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

bool PixelMemory::worthIt(std::size_t bytes) { return bytes >= kHugePage; }

std::unique_ptr<PixelMemory> PixelMemory::allocate(std::size_t bytes) {
    // One huge page more than needed, so that an aligned run of them fits
    // whatever address the kernel picks; the slack is never touched.
    std::size_t usable = roundUp(bytes, kHugePage);
    std::size_t mapped = usable + kHugePage;
    void* mapping = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    auto address = reinterpret_cast<std::uintptr_t>(mapping);
    // Never at the mapping's very start, so that a run-off before the pixels
    // lands in the mapping's own slack, where the sanitizer can see it.
    auto* data = reinterpret_cast<unsigned char*>(roundUp(address + 1, kHugePage));
    // Advice only: without huge pages the memory works as any other.
    ::madvise(data, usable, MADV_HUGEPAGE);
    // What lies around the pixels is not the image's: under AddressSanitizer
    // a read or write past either end is reported as it would be on the heap.
    ASAN_POISON_MEMORY_REGION(mapping, static_cast<std::size_t>(data - static_cast<unsigned char*>(mapping)));
    ASAN_POISON_MEMORY_REGION(data + bytes,
                              mapped - static_cast<std::size_t>(data - static_cast<unsigned char*>(mapping)) - bytes);
    return std::unique_ptr<PixelMemory>(new PixelMemory(mapping, mapped, data, bytes));
}

PixelMemory::PixelMemory(void* mapping, std::size_t mappedBytes, unsigned char* data, std::size_t size)
    : mapping_(mapping), mappedBytes_(mappedBytes), data_(data), size_(size) {}

PixelMemory::~PixelMemory() {
    // The addresses may be mapped again for something else.
    ASAN_UNPOISON_MEMORY_REGION(mapping_, mappedBytes_);
    ::munmap(mapping_, mappedBytes_);
}

}  // namespace ui
