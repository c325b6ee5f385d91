/*
 * Checks the tagged-value encoding and the two translation file formats built on it. Each test
 * writes with a writer, compares the result byte for byte, and reads the same bytes back with the
 * matching reader, so both sides must agree on every tag. Record files hold a header and then
 * records of keyed values: identifier, text, checksum and state. Pair files hold a header and then
 * identifier and text strings. Malformed or cut input must surface as EReadError with a fixed
 * message.
 */
#include "model/translations/TranslationFileFormat.h"

#include <gtest/gtest.h>

#include "env/StreamErrors.h"

namespace localizer {
namespace {

// Each int is cast to char, so only its low byte is kept; this lets the cases list bytes above 127
// as plain numbers.
std::string ByteString(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// The cases sit on each edge of the signed one-, two- and four-byte ranges. For example, 127 still
// takes the one-byte form, 128 needs the two-byte form, and 32768 needs the four-byte form; the
// negative edges go down to the smallest int32_t.
TEST(TaggedValuesTest, IntegersTakeTheSmallestForm) {
    const struct {
        int32_t value;
        std::string bytes;
    } cases[] = {
        {0, ByteString({2, 0})},
        {-128, ByteString({2, 0x80})},
        {127, ByteString({2, 0x7F})},
        {128, ByteString({3, 0x80, 0})},
        {-32768, ByteString({3, 0, 0x80})},
        {32767, ByteString({3, 0xFF, 0x7F})},
        {32768, ByteString({4, 0, 0x80, 0, 0})},
        {65535, ByteString({4, 0xFF, 0xFF, 0, 0})},
        {-2147483647 - 1, ByteString({4, 0, 0, 0, 0x80})},
    };
    // Each value is encoded and then decoded from the same bytes, so the exact form and the round
    // trip are both checked.
    for (const auto& c : cases) {
        TTaggedValueWriter writer;
        writer.WriteInteger(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes) << c.value;
        TTaggedValueReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadInteger(), c.value);
    }
}

// 255 is the largest length the short form can state, so one byte more switches to the long form.
// The first string takes 2 leading bytes plus 255 bytes of text, so the second string begins at
// offset 257.
TEST(TaggedValuesTest, StringsLongerThan255BytesTakeTheLongForm) {
    TTaggedValueWriter writer;
    writer.WriteString(std::string(255, 'a'));
    writer.WriteString(std::string(256, 'b'));
    const std::string& bytes = writer.Bytes();
    EXPECT_EQ(bytes.substr(0, 2), ByteString({6, 255}));
    EXPECT_EQ(bytes.substr(257, 5), ByteString({12, 0, 1, 0, 0}));
    TTaggedValueReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), std::string(255, 'a'));
    EXPECT_EQ(reader.ReadString(), std::string(256, 'b'));
}

// The input holds 5 in the four-byte form, then 6 in the two-byte form, then a short string.
// ReadInteger must accept both integer forms and refuse the string.
TEST(TaggedValuesTest, ReadersAcceptEveryIntegerFormAndRejectOtherKinds) {
    const std::string bytes = ByteString({4, 5, 0, 0, 0, 3, 6, 0, 6, 1, 'x'});
    TTaggedValueReader reader(bytes);
    EXPECT_EQ(reader.ReadInteger(), 5);
    EXPECT_EQ(reader.ReadInteger(), 6);
    try {
        reader.ReadInteger();
        FAIL() << "a string read as an integer";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Invalid property value");
    }
}

// The checksum 0xB839 is 47161, which is above 32767, so it is written in the four-byte form.
const std::string kOneRecordFile = ByteString({6, 6, 'T', '5', 'F', '1', '0', '0', 1,           // header, list
                                          1, 2, 1, 6, 3, 'A', '.', 'B', 2, 2, 6, 2, 'h', 'i',  // id, text
                                          2, 3, 4, 0x39, 0xB8, 0, 0, 2, 4, 2, 2, 0,           // crc, state
                                          0});

// Add takes identifier, text, checksum and state in that order, and Finish returns the whole file.
TEST(TranslationFileFormatTest, ARecordFileHasHeaderListAndFourKeyedValuesPerRecord) {
    TRecordFileWriter writer(kFormRecordHeader);
    writer.Add({"A.B", "hi", 0xB839, 2});
    EXPECT_EQ(writer.Finish(), kOneRecordFile);

    TRecordFileReader reader(kOneRecordFile);
    EXPECT_EQ(reader.Header(), "T5F100");
    TTranslationRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.Identifier, "A.B");
    EXPECT_EQ(record.Text, "hi");
    EXPECT_EQ(record.Checksum, 0xB839);
    EXPECT_EQ(record.State, 2);
    // At the end of the list Next returns false instead of throwing.
    EXPECT_FALSE(reader.Next(record));
}

TEST(TranslationFileFormatTest, APairFileHoldsIdentifierAndTextOnly) {
    TPairFileWriter writer(kFormPairHeader);
    writer.Add("A.B", "hi");
    const std::string bytes = writer.Finish();
    EXPECT_EQ(bytes, ByteString({6, 6, 'T', 'R', 'D', '3', '0', '1', 1, 6, 3, 'A', '.', 'B', 6, 2, 'h', 'i', 0}));
    TPairFileReader reader(bytes);
    std::string identifier, text;
    ASSERT_TRUE(reader.Next(identifier, text));
    EXPECT_EQ(identifier + "=" + text, "A.B=hi");
    EXPECT_FALSE(reader.Next(identifier, text));
}

// Absent keys fall back to defaults. An unknown key is not skipped: the value after it is read as
// the next key, so that value decides whether the record survives or the read fails.
TEST(TranslationFileFormatTest, MissingKeysTakeTheirDefaultsAndUnknownKeysAreNotSkipped) {
    // Only an identifier: state 1, checksum 0.
    TRecordFileReader partial(ByteString({6, 1, 'X', 1, 1, 2, 1, 6, 1, 'a', 0, 0}));
    TTranslationRecord record;
    ASSERT_TRUE(partial.Next(record));
    EXPECT_EQ(record.Identifier, "a");
    EXPECT_EQ(record.State, 1);
    EXPECT_EQ(record.Checksum, 0);

    // Key 9 is followed by the integer 4, which is then taken as the key of the state.
    TRecordFileReader shifted(ByteString({6, 1, 'X', 1, 1, 2, 9, 2, 4, 2, 3, 0, 0}));
    ASSERT_TRUE(shifted.Next(record));
    EXPECT_EQ(record.State, 3);

    // Key 9 followed by a string: the string is read as a key.
    TRecordFileReader broken(ByteString({6, 1, 'X', 1, 1, 2, 9, 6, 1, 'a', 0, 0}));
    EXPECT_THROW(broken.Next(record), EReadError);
}

// Every prefix shorter than the full file must fail, including the empty one. The reader is built
// inside the try because a cut in the header already throws there.
TEST(TranslationFileFormatTest, EveryTruncationRaisesAReadError) {
    for (size_t length = 0; length < kOneRecordFile.size(); ++length) {
        const std::string prefix = kOneRecordFile.substr(0, length);
        try {
            TRecordFileReader reader(prefix);
            TTranslationRecord record;
            while (reader.Next(record)) {
            }
            ADD_FAILURE() << "a file cut after " << length << " bytes was read";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error") << length;
        }
    }
}

}  // namespace
}  // namespace localizer
