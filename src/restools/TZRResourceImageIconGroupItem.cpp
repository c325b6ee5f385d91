/*
 * Creates icon and cursor group items whose SetData links the group to member items already loaded
 * into the same image.
 */
#include "restools/TZRResourceImageIconGroupItem.h"

#include "env/LittleEndian.h"
#include "restools/ResourceKey.h"
#include "restools/TZRCustomResourceImage.h"

namespace localizer {
namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kIconGroupEntrySize = 14;

}  // namespace

std::unique_ptr<TZRResourceImageItem> TZRResourceImageIconGroupItem::Create(TZRCustomResourceImage* image) {
    return std::make_unique<TZRResourceImageIconGroupItem>(image);
}

void TZRResourceImageIconGroupItem::SetData(const void* buffer, uint32_t size) {
    TZRResourceImageItem::SetData(buffer, size);
    // Members are looked up only while the item has no members yet and belongs to an image; a
    // group added before its members gets none.
    if (!icons_.empty() || !Image()) return;
    const ByteReader data(Data(), DataSize());
    if (!data.Has(0, kHeaderSize)) return;
    const std::u16string memberType = KeyValue(ResType()) == 12 ? u"1" : u"3";
    const uint16_t count = data.Word(4);
    // Entries are 14 bytes each after a 6-byte header, with the member ordinal at +12. The loop
    // stops at the first entry the data does not fully hold.
    for (size_t i = 0; i < count && data.Has(kHeaderSize + i * kIconGroupEntrySize, kIconGroupEntrySize); ++i) {
        const uint16_t ordinal = data.Word(kHeaderSize + i * kIconGroupEntrySize + 12);
        if (TZRResourceImageItem* member = Image()->Items().Find(memberType, DecimalText(ordinal), Language()))
            icons_.push_back(member);
    }
}

}  // namespace localizer
