#pragma once
// The per-language translation files: record files (".t5f", ".t5s") with one record of
// identifier, text, checksum and state per item, and pair files (".TRD", ".TRS") with identifier
// and text only. Both are tagged values: the header string, then a list.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/translations/TaggedValues.h"

namespace localizer {

inline constexpr const char* kFormRecordHeader = "T5F100";
inline constexpr const char* kResStringRecordHeader = "TFS100";
inline constexpr const char* kFormPairHeader = "TRD301";
inline constexpr const char* kResStringPairHeader = "TRS301";

struct TTranslationRecord {
    std::string Identifier;
    std::string Text;
    uint16_t Checksum = 0;
    int32_t State = 1;
};

class TRecordFileWriter {
public:
    explicit TRecordFileWriter(std::string_view header);
    void Add(const TTranslationRecord& record);
    // The complete file.
    std::string Finish();

private:
    TTaggedValueWriter writer_;
};

class TPairFileWriter {
public:
    explicit TPairFileWriter(std::string_view header);
    void Add(std::string_view identifier, std::string_view text);
    std::string Finish();

private:
    TTaggedValueWriter writer_;
};

// Keeps the bytes and reads the header on construction; Next reads the list start first. A record lacking the state
// counts as state 1, one lacking the checksum as checksum 0. Keys other than 1 to 4 are not
// skipped: the value after them is read as the next key.
class TRecordFileReader {
public:
    explicit TRecordFileReader(std::string bytes);
    const std::string& Header() const { return header_; }
    // False at the list end.
    bool Next(TTranslationRecord& record);

private:
    std::string bytes_;
    TTaggedValueReader reader_;
    std::string header_;
    bool inList_ = false;
};

class TPairFileReader {
public:
    explicit TPairFileReader(std::string bytes);
    const std::string& Header() const { return header_; }
    bool Next(std::string& identifier, std::string& text);

private:
    std::string bytes_;
    TTaggedValueReader reader_;
    std::string header_;
    bool inList_ = false;
};

}  // namespace localizer
