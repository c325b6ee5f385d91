#pragma once
// A set of resources loaded from files, written out as a PE resource section.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "env/LargeBuffers.h"
#include "env/TMemoryStream.h"
#include "restools/TZRResourceImageItems.h"

namespace localizer {

class TZRCustomResourceImage {
public:
    TZRCustomResourceImage() : items_(this) {}
    virtual ~TZRCustomResourceImage() = default;
    TZRCustomResourceImage(const TZRCustomResourceImage&) = delete;
    TZRCustomResourceImage& operator=(const TZRCustomResourceImage&) = delete;

    const std::vector<std::string>& FileNames() const { return fileNames_; }
    // Replaces the list and raises its change event (FileListChanged).
    void SetFileNames(std::vector<std::string> fileNames);
    TZRResourceImageItems& Items() { return items_; }
    const TZRResourceImageItems& Items() const { return items_; }
    bool Loaded() const { return loaded_; }
    // Where the items keep their data; freed with the image.
    ByteArena& DataArena() { return dataArena_; }

    virtual void BeginLoad() { loaded_ = false; }
    // Reads every file of FileNames into Items.
    virtual void LoadFiles() = 0;
    virtual void EndLoad() { loaded_ = true; }
    virtual void FileListChanged() { Reload(); }
    // By the type as an integer (a text that does not convert counts as 0): string tables (6),
    // cursor and icon groups (12, 14), every other type.
    virtual TZRResourceImageItemClass GetItemClass(std::u16string_view typeText) const;
    // Sorts the items and writes the resource directory tree, name strings, data entries and
    // data into the emptied stream; sectionAddress is added to every data offset.
    virtual void WriteResourceSection(uint32_t sectionAddress, TMemoryStream& stream);
    // Once only: BeginLoad, LoadFiles, EndLoad (also when loading fails).
    virtual void Reload();

private:
    std::vector<std::string> fileNames_;
    ByteArena dataArena_;
    TZRResourceImageItems items_;
    bool loaded_ = false;
};

}  // namespace localizer
