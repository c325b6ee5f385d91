#pragma once
// The identifier of one of the program's messages in its string table.

namespace localizer {

struct TResStringId {
    int Value;
};

}  // namespace localizer
