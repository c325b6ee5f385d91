#pragma once
#include <cstddef>

#include "env/TMemoryStream.h"

namespace localizer {

// Opens a gap in a stream (not owned).
class TZRStreamExtender {
public:
    explicit TZRStreamExtender(TMemoryStream& stream) : stream_(stream) {}

    // Grows the stream by count bytes at the current position, moving the bytes from the position
    // to the old end forward by count; the position stays. The new bytes are zeros.
    void InsertSpace(size_t count);

private:
    TMemoryStream& stream_;
};

}  // namespace localizer
