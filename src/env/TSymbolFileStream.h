#pragma once
// A file stream whose file name may contain the path macros of the Delphi settings. The constructor expands
// the macros (ExpandDelphiMacros), turns the Windows path into a host path and finds the file
// without regard to case (ResolvePath), then opens it with the mode.
#include <string>

#include "env/Exception.h"
#include "env/TStream.h"

namespace localizer {

// Raises EFOpenError "Cannot open file %s" / EFCreateError "Cannot create file %s" (declared in
// env/StreamErrors.h, included through env/TStream.h).

// Open modes of the class library.
constexpr unsigned fmOpenRead = 0x0000;
constexpr unsigned fmOpenWrite = 0x0001;
constexpr unsigned fmOpenReadWrite = 0x0002;
// Creates or truncates the file in place; a symbolic link or read-only file is refused
// (EFileRefused, env/WriteTarget.h). Files the programs keep are written with WriteFileAtomically.
constexpr unsigned fmCreate = 0xFFFF;

class TSymbolFileStream : public TStream {
public:
    TSymbolFileStream(const std::string& fileName, unsigned mode);
    ~TSymbolFileStream() override;
    TSymbolFileStream(const TSymbolFileStream&) = delete;
    TSymbolFileStream& operator=(const TSymbolFileStream&) = delete;

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;

    // The expanded and resolved name of the opened file.
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    int handle_ = -1;
};

// The expanded (ExpandDelphiMacros) and resolved (ResolvePath) form of a model file name.
std::string ModelFilePath(const std::string& fileName);

}  // namespace localizer
