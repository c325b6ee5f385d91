// Feeds arbitrary bytes as a module file to the executable image model (every resource and string
// is read), to the strict loader check, to the version-resource reader and to the section patcher.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/ReadFileVersionInfo.h"
#include "restools/TExefile.h"
#include "restools/TPEPatcher.h"
#include "restools/TPESection.h"

using namespace localizer;

namespace {

// The sum takes in every byte of every data entry and the length of every decoded string,
// recursing into subdirectories, so each resource is really read.
size_t Walk(const TPEResourceDirectory& directory) {
    size_t sum = 0;
    for (int i = 0; i < directory.DataEntryCount(); ++i) {
        const TPEResourceDataEntry& entry = directory.DataEntries(i);
        // Each data entry must sit exactly one level below its directory and point back to it.
        fuzz::Check(entry.Level() == directory.Level() + 1 && entry.Parent() == &directory);
        for (char byte : entry.Bytes()) sum += static_cast<unsigned char>(byte);
        // String tables are also decoded one string at a time, so malformed tables reach the
        // string decoder.
        if (const auto* strings = dynamic_cast<const TPEStringResourceDataEntry*>(&entry)) {
            for (int s = 0; s < strings->StringCount(); ++s) {
                TPEStringResourceItem item;
                strings->GetString(s, item);
                sum += item.Text.size();
            }
        }
    }
    for (int i = 0; i < directory.DirectoryCount(); ++i) {
        // The check comes before the recursion, so an over-deep tree traps at its first directory
        // past level 2.
        fuzz::Check(directory.Directories(i).Level() <= 2);
        sum += Walk(directory.Directories(i));
    }
    return sum;
}

// The module as a file that lives in memory only.
const std::string& ModuleFile(const uint8_t* data, size_t size) {
    // Both are static: one memory file per process, rewritten for every input, which the readers
    // that take a path open without using the disk.
    static const int fd = ::memfd_create("module", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Truncating first matters: a short input after a long one would otherwise keep the old tail.
    fuzz::Check(fd >= 0 && ::ftruncate(fd, 0) == 0);
    fuzz::Check(::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = ModuleFile(data, size);
    try {
        const TExefile module(path);
        // Storing into a volatile makes the walk's result observable, so its reads cannot be left
        // out.
        volatile size_t sum = Walk(module.ResourceSection().Root());
        (void)sum;
    } catch (const Exception&) {
    }
    // These two calls are outside any try, so any exception from them ends the run as a failure.
    ReadFileVersionInfo(path);
    ValidateDataFileImage(std::string_view(reinterpret_cast<const char*>(data), size));

    TMemoryStream stream;
    stream.Write(data, size);
    TPESectionData section;
    section.SetData("resources", 9);
    try {
        // Swapping in the nine-byte section may fail with Exception, but either way the stream may
        // only grow or keep its size.
        TPEPatcher(stream).ReplaceSection(".rsrc", 0x10000, section);
    } catch (const Exception&) {
    }
    fuzz::Check(stream.Size() >= size);
    return 0;
}
