#pragma once
// Streams of the class library: the abstract stream and a stream over a byte string (Delphi's
// TStringStream). TMemoryStream holds whole modules; file streams are TSymbolFileStream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "env/StreamErrors.h"

namespace localizer {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to count bytes; returns the number read (0 at the end).
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Writes count bytes; returns the number written.
    virtual size_t Write(const void* buffer, size_t count) = 0;
    // Returns the new position.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    int64_t Size();
    // Exactly count bytes, else EReadError "Stream read error".
    void ReadBuffer(void* buffer, size_t count);
    // Exactly count bytes, else EWriteError "Stream write error".
    void WriteBuffer(const void* buffer, size_t count);
    void WriteText(std::string_view text) { WriteBuffer(text.data(), text.size()); }
    // Little-endian, as every binary format of the tool.
    void WriteWord(uint16_t value);
    void WriteDWord(uint32_t value);
    // Reads the rest of the stream.
    std::string ReadAll();

protected:
    // The position a seek leads to in a stream of the given size; never below 0.
    static size_t SeekTarget(size_t position, size_t size, int64_t offset, TSeekOrigin origin);
};

class TStringStream : public TStream {
public:
    TStringStream() = default;
    explicit TStringStream(std::string data) : data_(std::move(data)) {}

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;

    const std::string& Data() const { return data_; }
    std::string& Data() { return data_; }
    void Clear() { data_.clear(), position_ = 0; }

private:
    std::string data_;
    size_t position_ = 0;
};

}  // namespace localizer
