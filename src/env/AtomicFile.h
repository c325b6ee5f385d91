#pragma once
// Replaces a file as a whole: the bytes go to a temporary file in the same directory, which is
// then renamed over the target, so an interrupted write never leaves a truncated file.
#include <string>
#include <string_view>

#include "env/DirectoryListing.h"

namespace localizer {

// Raises EFileError "Cannot create file %s" when the file cannot be written.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

// The same for a file written piece by piece: the target is replaced by Commit; without it the
// temporary file is removed and the target stays as it was. Each call raises EFileError
// "Cannot create file %s" when the file cannot be written.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(std::string fileName);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail();

    std::string fileName_;
    DirectoryChange change_;  // taken before the temporary file exists
    std::string temp_;
    int fd_ = -1;
};

}  // namespace localizer
