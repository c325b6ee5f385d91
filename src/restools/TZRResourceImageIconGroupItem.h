#pragma once
// An icon or cursor group directory (types 14 and 12) with its member icons or cursors as a view.
#include <vector>

#include "restools/TZRResourceImageItem.h"

namespace localizer {

class TZRResourceImageIconGroupItem : public TZRResourceImageItem {
public:
    using TZRResourceImageItem::TZRResourceImageItem;

    static std::unique_ptr<TZRResourceImageItem> Create(TZRCustomResourceImage* image);

    // Stores the data and, while Icons is empty, looks up every member the directory names
    // among the items already in the image (type 3 for an icon group, 1 for a cursor group,
    // same language). Entries beyond the end of the data are not read.
    void SetData(const void* buffer, uint32_t size) override;

    // Not owned.
    const std::vector<TZRResourceImageItem*>& Icons() const { return icons_; }

private:
    std::vector<TZRResourceImageItem*> icons_;
};

}  // namespace localizer
