#pragma once
// Every file the programs write is replaced as a whole this way: the bytes go to a temporary file
// created exclusively (mkstemp) in the target's directory, which is then renamed over the target.
// An interrupted write never leaves a truncated file, and no link, at the target or at a
// temporary name, is ever written through. The file keeps its permissions; a new one gets those
// of an ordinary create. The directory's listing stays current.
#include <string>
#include <string_view>

#include "env/WriteTarget.h"

namespace localizer {

enum class WriteDurability {
    Synced,    // the bytes reach the disk before the rename
    Unsynced,  // a copy nothing depends on: the rename does not wait for the disk
};

// A file written piece by piece: the target is replaced by Commit; without it the temporary file
// is removed and the target stays as it was. The constructor raises EFileRefused (env/WriteTarget.h)
// for a target that is a symbolic link or read-only; every call raises EFCreateError "Cannot
// create file %s" (SDiskFull when the disk is full) when the file cannot be written.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(std::string fileName, WriteDurability durability = WriteDurability::Synced);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    // Closes and removes the temporary file.
    void Discard();
    [[noreturn]] void Fail(int error);

    std::string fileName_;
    std::string temp_;
    WriteDurability durability_;
    int fd_ = -1;
};

// The same for bytes at hand.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes,
                         WriteDurability durability = WriteDurability::Synced);
// WriteFileAtomically unless the file already holds exactly these bytes, which leaves it (and its
// time) untouched; returns whether it wrote.
bool WriteFileAtomicallyIfChanged(const std::string& fileName, std::string_view bytes,
                                  WriteDurability durability = WriteDurability::Synced);

}  // namespace localizer
