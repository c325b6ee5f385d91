/*
 * Base of the resource images. Replacing the file list triggers Reload, and loading runs
 * BeginLoad, the subclass's LoadFiles and then EndLoad. Writing sorts the items before a section
 * writer lays them out. Item classes are picked from the numeric resource type.
 */
#include "restools/TZRCustomResourceImage.h"

#include "env/CodePage.h"
#include "env/StrToInt.h"
#include "restools/ResourceKey.h"
#include "restools/ResourceSectionWriter.h"
#include "restools/TZRResourceImageIconGroupItem.h"
#include "restools/TZRResourceImageStringListItem.h"

namespace localizer {

void TZRCustomResourceImage::SetFileNames(std::vector<std::string> fileNames) {
    fileNames_ = std::move(fileNames);
    FileListChanged();
}

TZRResourceImageItemClass TZRCustomResourceImage::GetItemClass(std::u16string_view typeText) const {
    int type = 0;
    // A key value is used first. Otherwise the text is narrowed and parsed as a decimal number,
    // and a failed parse leaves type 0, so a named type gets the plain item class.
    if (const auto value = KeyValue(typeText)) {
        type = *value;
    } else if (!TryStrToInt(WideToAnsi(0, typeText), type)) {
        type = 0;
    }
    switch (type) {
        case 6:
            return &TZRResourceImageStringListItem::Create;
        case 12:
        case 14:
            return &TZRResourceImageIconGroupItem::Create;
        default:
            return &TZRResourceImageItem::Create;
    }
}

void TZRCustomResourceImage::WriteResourceSection(uint32_t sectionAddress, TMemoryStream& stream) {
    items_.SortByTypeAndName();
    ResourceSectionWriter(items_, sectionAddress).Write(stream);
}

void TZRCustomResourceImage::Reload() {
    // Once the image is loaded, a later Reload, including one raised by a new file list, does
    // nothing until loaded_ is cleared again.
    if (loaded_) return;
    BeginLoad();
    try {
        LoadFiles();
    } catch (...) {
        // The base EndLoad sets loaded_ even when loading fails, so a failed load is not retried
        // by Reload.
        EndLoad();
        throw;
    }
    EndLoad();
}

}  // namespace localizer
