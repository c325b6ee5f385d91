#pragma once
// Replaces a file as a whole: the bytes go to a temporary file in the same directory, which is
// then renamed over the target, so an interrupted write never leaves a truncated file. The file
// keeps its permissions; a new one gets those of an ordinary create. The directory's listing
// stays current.
#include <string>
#include <string_view>

namespace localizer {

// A file written piece by piece: the target is replaced by Commit; without it the temporary file
// is removed and the target stays as it was. The temporary file has a unique name, or the given
// one, which is overwritten and gone afterwards. Each call raises EFCreateError "Cannot create
// file %s" when the file cannot be written.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(std::string fileName, std::string temporaryName = {});
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail();

    std::string fileName_;
    std::string temp_;
    int fd_ = -1;
};

// The same for bytes at hand.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes,
                         const std::string& temporaryName = {});

}  // namespace localizer
