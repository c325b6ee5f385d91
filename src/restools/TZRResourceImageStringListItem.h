#pragma once
// A string-table block (type 6) with its 16 strings as a typed view.
#include <array>

#include "restools/TZRResourceImageItem.h"

namespace localizer {

// One string of the block, a view into the item's data (valid until its next SetData).
struct TZRResourceImageString {
    uint16_t ID = 0;
    uint16_t Length = 0;
    const uint8_t* Units = nullptr;  // Length little-endian UTF-16 units

    std::u16string Text() const;
};

class TZRResourceImageStringListItem : public TZRResourceImageItem {
public:
    using TZRResourceImageItem::TZRResourceImageItem;

    static std::unique_ptr<TZRResourceImageItem> Create(TZRCustomResourceImage* image);

    // Stores the data and, when the name is a block number, parses the block: slot i gets the
    // identifier (block - 1) * 16 + i. Slots the data does not reach stay empty; a string cut
    // by the end of the data keeps the units that are there.
    void SetData(const void* buffer, uint32_t size) override;

    const std::array<TZRResourceImageString, 16>& Strings() const { return strings_; }

private:
    std::array<TZRResourceImageString, 16> strings_;
};

}  // namespace localizer
