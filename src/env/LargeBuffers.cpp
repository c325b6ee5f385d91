/*
 * Maps buffers of a megabyte or more with mmap in whole 2 MB steps, asking for transparent huge
 * pages, and serves arena requests from blocks that double from 64 KB up to 8 MB. Under an address
 * sanitizer nothing counts as large, so every buffer comes from the heap. FreeLarge works out the
 * rounding again from the size it is given, so it must receive the size that was allocated.
 */
#include "env/LargeBuffers.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace localizer {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr size_t kLargeSize = size_t{1} << 20;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kFirstArenaBlock = size_t{64} << 10;
constexpr size_t kLastArenaBlock = size_t{8} << 20;

// Rounds up to whole huge pages: 3 MB becomes 4 MB, and 2 MB stays 2 MB.
size_t Rounded(size_t size) { return (size + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

bool IsLarge(size_t size) { return !kSanitized && size >= kLargeSize; }

void* AllocateLarge(size_t size) {
    void* memory = ::mmap(nullptr, Rounded(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    ::madvise(memory, Rounded(size), MADV_HUGEPAGE);
    return memory;
}

void FreeLarge(void* memory, size_t size) { ::munmap(memory, Rounded(size)); }

ByteArena::~ByteArena() {
    for (const auto& [block, size] : blocks_) {
        if (IsLarge(size))
            FreeLarge(block, size);
        else
            delete[] block;
    }
}

uint8_t* ByteArena::Allocate(size_t size) {
    // Keeps every returned pointer 8-byte aligned: a request of 13 bytes takes 16.
    size = (size + 7) & ~size_t{7};
    // When a request does not fit, the room left in the current block is abandoned.
    if (kSanitized || blocks_.empty() || size > blocks_.back().second - used_) {
        const size_t next = blocks_.empty() ? kFirstArenaBlock : std::min(blocks_.back().second * 2, kLastArenaBlock);
        const size_t blockSize = kSanitized ? size : std::max(size, next);
        uint8_t* block = IsLarge(blockSize) ? static_cast<uint8_t*>(AllocateLarge(blockSize)) : new uint8_t[blockSize];
        blocks_.emplace_back(block, blockSize);
        used_ = 0;
    }
    uint8_t* memory = blocks_.back().first + used_;
    used_ += size;
    return memory;
}

}  // namespace localizer
