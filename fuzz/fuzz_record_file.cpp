// Feeds arbitrary bytes to the record-file reader (".t5f", ".t5s"); whatever it reads must come
// back unchanged after writing it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "env/Exception.h"
#include "model/translations/TranslationFileFormat.h"

using namespace localizer;

namespace {

// Records count as the same when all four of these fields match.
bool SameRecord(const TTranslationRecord& a, const TTranslationRecord& b) {
    return a.Identifier == b.Identifier && a.Text == b.Text && a.Checksum == b.Checksum && a.State == b.State;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string header;
    std::vector<TTranslationRecord> records;
    // Any Exception while reading skips the input, and the records read before it are dropped with
    // it.
    try {
        TRecordFileReader reader(bytes);
        header = reader.Header();
        TTranslationRecord record;
        while (reader.Next(record)) records.push_back(record);
    } catch (const Exception&) {
        return 0;
    }
    // The header and records are written in the order they were read, so the reader of the written
    // text must give them back in that same order.
    TRecordFileWriter writer(header);
    for (const auto& record : records) writer.Add(record);
    const std::string written = writer.Finish();
    TRecordFileReader again(written);
    fuzz::Check(again.Header() == header);
    TTranslationRecord record;
    // Next must succeed once for each expected record and return one equal to it.
    for (const auto& expected : records) fuzz::Check(again.Next(record) && SameRecord(record, expected));
    // A further record after the last expected one fails the run.
    fuzz::Check(!again.Next(record));
    return 0;
}
