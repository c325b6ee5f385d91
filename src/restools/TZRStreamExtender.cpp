/*
 * Opens a zero-filled gap at a stream's position by growing the stream and shifting its tail
 * forward.
 */
#include "restools/TZRStreamExtender.h"

#include <algorithm>
#include <cstring>

namespace localizer {

void TZRStreamExtender::InsertSpace(size_t count) {
    const size_t position = stream_.Position();
    const size_t oldSize = stream_.Size();
    if (count == 0) return;
    stream_.SetSize(std::max(oldSize, position) + count);
    uint8_t* bytes = stream_.Memory();
    // At or past the old end there is no tail to move, and the gap is just the growth made by
    // SetSize.
    if (position < oldSize) {
        std::memmove(bytes + position + count, bytes + position, oldSize - position);
        std::memset(bytes + position, 0, count);
    }
    stream_.SetPosition(position);
}

}  // namespace localizer
