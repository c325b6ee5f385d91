/*
 * Builds and parses the two translation file layouts on top of the tagged values: a header string,
 * then one outer list. A writer writes the header and opens the list when constructed, takes each
 * item through Add, and closes the list in Finish, which must come once, after the last Add. A
 * reader reads the header when constructed and opens the list on the first Next. Record files wrap
 * each item in a list of keyed fields; pair files alternate identifier and text without brackets.
 */
#include "model/translations/TranslationFileFormat.h"

#include <utility>

namespace localizer {
namespace {

enum RecordKey { rkIdentifier = 1, rkText = 2, rkChecksum = 3, rkState = 4 };

// Reads the list start before the first element; false at the list end.
bool NextInList(TTaggedValueReader& reader, bool& inList) {
    // Only the first call consumes the list start; later calls just peek for the list end.
    if (!inList) {
        reader.ReadListBegin();
        inList = true;
    }
    return !reader.EndOfList();
}

}  // namespace

TRecordFileWriter::TRecordFileWriter(std::string_view header) {
    writer_.WriteString(header);
    writer_.WriteListBegin();
}

// All four keys are always written, each followed by its value.
void TRecordFileWriter::Add(const TTranslationRecord& record) {
    writer_.WriteListBegin();
    writer_.WriteInteger(rkIdentifier);
    writer_.WriteString(record.Identifier);
    writer_.WriteInteger(rkText);
    writer_.WriteString(record.Text);
    writer_.WriteInteger(rkChecksum);
    // The uint16 checksum widens to int32, so a value such as 40000 takes the vaInt32 form.
    writer_.WriteInteger(record.Checksum);
    writer_.WriteInteger(rkState);
    writer_.WriteInteger(record.State);
    writer_.WriteListEnd();
}

std::string TRecordFileWriter::Finish() {
    writer_.WriteListEnd();
    return writer_.Bytes();
}

TPairFileWriter::TPairFileWriter(std::string_view header) {
    writer_.WriteString(header);
    writer_.WriteListBegin();
}

void TPairFileWriter::Add(std::string_view identifier, std::string_view text) {
    writer_.WriteString(identifier);
    writer_.WriteString(text);
}

std::string TPairFileWriter::Finish() {
    writer_.WriteListEnd();
    return writer_.Bytes();
}

// The members are initialized in declaration order: bytes_ first, then reader_ reading the kept
// copy, then header_. Reordering these members would leave the reader viewing a moved-from string.
// A bad header throws from the constructor.
TRecordFileReader::TRecordFileReader(std::string bytes)
    : bytes_(std::move(bytes)), reader_(bytes_), header_(reader_.ReadString()) {}

bool TRecordFileReader::Next(TTranslationRecord& record) {
    if (!NextInList(reader_, inList_)) return false;
    // Resetting the record first gives fields missing from the file their defaults: checksum 0 and
    // state 1.
    record = TTranslationRecord{};
    reader_.ReadListBegin();
    while (!reader_.EndOfList()) {
        switch (reader_.ReadInteger()) {
            case rkIdentifier: record.Identifier = reader_.ReadString(); break;
            case rkText: record.Text = reader_.ReadString(); break;
            // The int32 is cut down to 16 bits, so -1 is stored as 65535.
            case rkChecksum: record.Checksum = static_cast<uint16_t>(reader_.ReadInteger()); break;
            case rkState: record.State = reader_.ReadInteger(); break;
            default: break;
        }
    }
    // Consuming the record's closing tag leaves the reader at the next record or at the outer list
    // end.
    reader_.ReadListEnd();
    return true;
}

TPairFileReader::TPairFileReader(std::string bytes)
    : bytes_(std::move(bytes)), reader_(bytes_), header_(reader_.ReadString()) {}

// Once the end is reached, later calls keep returning false, because the list end is only peeked
// at.
bool TPairFileReader::Next(std::string& identifier, std::string& text) {
    if (!NextInList(reader_, inList_)) return false;
    identifier = reader_.ReadString();
    text = reader_.ReadString();
    return true;
}

}  // namespace localizer
