/*
 * Holds one resource's keys and bytes. Names and types are normalized when set, and data is copied
 * into the owning image's arena or into the item's own vector. The Same* tests compare keys
 * through SameResourceKey.
 */
#include "restools/TZRResourceImageItem.h"

#include <cstring>

#include "restools/ResourceKey.h"
#include "restools/TZRCustomResourceImage.h"

namespace localizer {

std::unique_ptr<TZRResourceImageItem> TZRResourceImageItem::Create(TZRCustomResourceImage* image) {
    return std::make_unique<TZRResourceImageItem>(image);
}

void TZRResourceImageItem::SetName(std::u16string name) { name_ = PadOrdinal(std::move(name)); }

void TZRResourceImageItem::SetResType(std::u16string resType) { resType_ = PadOrdinal(std::move(resType)); }

void TZRResourceImageItem::SetData(const void* buffer, uint32_t size) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // Arena copies live as long as the image. Each call takes a new allocation, and data_ points
    // at the latest one.
    if (image_) {
        uint8_t* copy = image_->DataArena().Allocate(size);
        if (size) std::memcpy(copy, bytes, size);
        data_ = copy;
    } else {
        // Without an image, the bytes go into ownData_, and data_ points into it until the next
        // SetData.
        ownData_.assign(bytes, bytes + size);
        data_ = ownData_.data();
    }
    dataSize_ = size;
}

void TZRResourceImageItem::Assign(const TZRResourceImageItem& source) {
    // Self-assignment is skipped. SetData is virtual, so a subclass target reparses the copied
    // bytes.
    if (&source == this) return;
    SetName(source.Name());
    SetResType(source.ResType());
    SetData(source.Data(), source.DataSize());
}

bool TZRResourceImageItem::SameType(std::u16string_view text) const { return SameResourceKey(text, resType_); }

bool TZRResourceImageItem::SameName(std::u16string_view text) const { return SameResourceKey(text, name_); }

bool TZRResourceImageItem::SameLanguage(std::u16string_view text) const { return SameResourceKey(text, language_); }

}  // namespace localizer
