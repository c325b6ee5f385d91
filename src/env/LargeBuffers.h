#pragma once
// Memory for large byte buffers. Touching fresh memory a 4 KB page at a time is what copying a large
// resource set costs most, so buffers of a megabyte and more are mapped in transparent huge pages
// where the system offers them. Sanitizer builds use the ordinary heap, which they watch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace localizer {

void* AllocateLarge(size_t size);
void FreeLarge(void* memory, size_t size);
// True when a buffer of this size is mapped rather than taken from the heap.
bool IsLarge(size_t size);

template <typename T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) {}

    T* allocate(size_t count) {
        const size_t size = count * sizeof(T);
        return static_cast<T*>(IsLarge(size) ? AllocateLarge(size) : std::allocator<T>().allocate(count));
    }
    void deallocate(T* memory, size_t count) {
        const size_t size = count * sizeof(T);
        if (IsLarge(size))
            FreeLarge(memory, size);
        else
            std::allocator<T>().deallocate(memory, count);
    }
    template <typename U>
    bool operator==(const LargeAllocator<U>&) const { return true; }
};

using ByteBuffer = std::vector<uint8_t, LargeAllocator<uint8_t>>;

// Many small buffers that live and die together, carved from large blocks.
class ByteArena {
public:
    ByteArena() = default;
    ~ByteArena();
    ByteArena(const ByteArena&) = delete;
    ByteArena& operator=(const ByteArena&) = delete;

    // size bytes, not initialised; valid until the arena is freed.
    uint8_t* Allocate(size_t size);

private:
    std::vector<std::pair<uint8_t*, size_t>> blocks_;
    size_t used_ = 0;
};

}  // namespace localizer
