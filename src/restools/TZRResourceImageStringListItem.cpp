/*
 * Parses string-table blocks into 16 slots that point into the item's stored bytes. In the data,
 * each string is a count of UTF-16 units followed by those units.
 */
#include "restools/TZRResourceImageStringListItem.h"

#include <algorithm>

#include "env/LittleEndian.h"
#include "restools/ResourceKey.h"

namespace localizer {

std::u16string TZRResourceImageString::Text() const {
    const ByteReader units(Units, size_t{Length} * 2);
    std::u16string text(Length, u'\0');
    for (size_t i = 0; i < Length; ++i) text[i] = units.Word(i * 2);
    return text;
}

std::unique_ptr<TZRResourceImageItem> TZRResourceImageStringListItem::Create(TZRCustomResourceImage* image) {
    return std::make_unique<TZRResourceImageStringListItem>(image);
}

void TZRResourceImageStringListItem::SetData(const void* buffer, uint32_t size) {
    TZRResourceImageItem::SetData(buffer, size);
    // Slots are reset first, so a name that is empty or not a block number leaves no pointers into
    // old data.
    strings_ = {};
    if (Name().empty()) return;
    const auto block = KeyValue(Name());
    if (!block) return;
    const ByteReader data(Data(), DataSize());
    size_t offset = 0;
    for (size_t i = 0; i < strings_.size(); ++i) {
        TZRResourceImageString& slot = strings_[i];
        // Block 2, slot 3 gets the identifier (2 - 1) * 16 + 3 = 19.
        slot.ID = static_cast<uint16_t>((static_cast<uint32_t>(*block) - 1) * 16 + i);
        // A slot past the data keeps its identifier with length 0 and no units.
        if (!data.Has(offset, 2)) continue;
        const uint16_t count = data.Word(offset);
        offset += 2;
        // The count is clamped to the units that remain, so a count of 10 with 6 bytes left keeps
        // 3 units.
        const size_t units = std::min<size_t>(count, (data.Size() - offset) / 2);
        slot.Length = static_cast<uint16_t>(units);
        slot.Units = data.Data() + offset;
        offset += units * 2;
    }
}

}  // namespace localizer
