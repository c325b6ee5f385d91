/*
 * Tests TPESectionData's buffering and TPEPatcher::ReplaceSection on a copy of the template image
 * named by TemplateFileName. The fixture keeps the untouched bytes and reads header fields
 * straight from the stream. Optional gives the optional header's offset from the dword at 60.
 * Section assumes a 224-byte optional header followed by 40-byte section headers.
 */
#include "restools/TPEPatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "env/LittleEndian.h"
#include "restools/CompileLibrary.h"

namespace localizer {
namespace {

TEST(TPESectionData, LoadFromStreamRoundsUpBeyondTheSize) {
    // LoadFromStream rounds the size up to the next multiple of 4096 strictly above it, so 4096
    // becomes 8192 and 0 becomes 4096.
    for (const auto& [size, expected] : {std::pair{0u, 4096u}, {1u, 4096u}, {4095u, 4096u}, {4096u, 8192u}, {5000u, 8192u}}) {
        TMemoryStream stream;
        const std::string bytes(size, 'x');
        stream.Write(bytes.data(), bytes.size());
        TPESectionData data;
        data.LoadFromStream(stream);
        EXPECT_EQ(data.Size, expected) << size;
        ASSERT_EQ(data.Data.size(), expected);
        EXPECT_EQ(std::string(data.Data.begin(), data.Data.begin() + size), bytes);
        // The bytes added past the loaded data are all zero.
        EXPECT_EQ(std::count(data.Data.begin() + size, data.Data.end(), 0), static_cast<long>(expected - size));
    }
    TPESectionData data;
    // SetData keeps the exact length with no rounding.
    data.SetData("abc", 3);
    EXPECT_EQ(data.Size, 3u);
    EXPECT_EQ(std::string(data.Data.begin(), data.Data.end()), "abc");
}

class TPEPatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        stream_.LoadFromFile(TemplateFileName());
        original_ = std::string(stream_.Bytes());
        sectionData_.SetData("RESOURCE", 8);
        sectionData_.Characteristics = 0x12345678;
    }
    uint32_t At(size_t offset) const { return ByteReader(stream_.Memory(), stream_.Size()).DWord(offset); }
    // The dword at 60 locates the NT headers. The 4-byte signature and the 20-byte file header
    // come before the optional header.
    size_t Optional() const { return At(60) + 24; }
    size_t Section(int index) const { return Optional() + 224 + size_t(index) * 40; }

    TMemoryStream stream_;
    std::string original_;
    TPESectionData sectionData_;
};

TEST_F(TPEPatcherTest, AppendsTheDataAtTheNextBlockAndPointsTheSectionAtIt) {
    // The stream position is expected to be restored after patching.
    stream_.SetPosition(77);
    TPEPatcher(stream_).ReplaceSection("DATA", 0x20000, sectionData_);
    EXPECT_EQ(stream_.Position(), 77u);
    // The data goes at the next 4096 boundary strictly after the old end. A 12288-byte template
    // would put it at 16384, with zeros filling the gap.
    const size_t start = (original_.size() / 4096 + 1) * 4096;
    ASSERT_EQ(stream_.Size(), start + 8);
    EXPECT_EQ(std::string(stream_.Bytes().substr(start)), "RESOURCE");
    EXPECT_EQ(std::string(stream_.Bytes().substr(original_.size(), start - original_.size())),
              std::string(start - original_.size(), '\0'));
    // Section 1 gets virtual size, address, raw size, raw pointer and characteristics from the new
    // data.
    EXPECT_EQ(At(Section(1) + 8), 8u);
    EXPECT_EQ(At(Section(1) + 12), 0x20000u);
    EXPECT_EQ(At(Section(1) + 16), 8u);
    EXPECT_EQ(At(Section(1) + 20), start);
    EXPECT_EQ(At(Section(1) + 36), 0x12345678u);
    // The new end is 0x20000 + 8 = 0x20008, which is above the template's size.
    EXPECT_EQ(At(Optional() + 56), 0x20008u) << "SizeOfImage grows";
    // Offset 112 is the resource data directory entry, index 2 of the directories that start at
    // 96. It is updated even though the section replaced is DATA.
    EXPECT_EQ(At(Optional() + 112), 0x20000u);
    EXPECT_EQ(At(Optional() + 116), 8u);
    EXPECT_EQ(At(Optional() + 64), 0u) << "checksum stays";
    EXPECT_EQ(std::string(stream_.Bytes().substr(Section(1), 8)), std::string("DATA\0\0\0\0", 8)) << "name stays";
}

TEST_F(TPEPatcherTest, SizeOfImageNeverShrinksAndNamesMatchWithCase) {
    TPEPatcher(stream_).ReplaceSection("CODE", 0x1000, sectionData_);
    // 0x1000 + 8 is well below the template's SizeOfImage, which stays at 0x11000.
    EXPECT_EQ(At(Optional() + 56), 0x11000u);

    TMemoryStream unchanged;
    unchanged.LoadFromFile(TemplateFileName());
    // Names are compared with case. None of these names matches a section, so the image is left
    // byte for byte unchanged.
    for (const char* name : {".RSRC", ".rsr", ".rsrcx", ""}) {
        TPEPatcher(unchanged).ReplaceSection(name, 0x10000, sectionData_);
        EXPECT_EQ(unchanged.Bytes(), original_) << name;
    }
}

TEST_F(TPEPatcherTest, TheLastOfSeveralSectionsOfTheNameCounts) {
    // A second header now carries the name .rsrc. Only section 5, the later one, is patched, and
    // section 4 keeps its address.
    std::memcpy(stream_.Memory() + Section(4), ".rsrc\0\0\0", 8);
    TPEPatcher(stream_).ReplaceSection(".rsrc", 0x10000, sectionData_);
    EXPECT_EQ(At(Section(4) + 12), 0xF000u);
    EXPECT_EQ(At(Section(5) + 8), 8u);
}

TEST_F(TPEPatcherTest, HeadersOutsideTheImageRaiseReadError) {
    TMemoryStream tiny;
    tiny.Write("MZ", 2);
    // A 2-byte stream cannot hold the headers.
    EXPECT_THROW(TPEPatcher(tiny).ReplaceSection(".rsrc", 0x10000, sectionData_), EReadError);
    // e_lfanew becomes 0xFFF0, which points past the image.
    stream_.Memory()[60] = 0xF0;
    stream_.Memory()[61] = 0xFF;
    EXPECT_THROW(TPEPatcher(stream_).ReplaceSection(".rsrc", 0x10000, sectionData_), EReadError);
}

}  // namespace
}  // namespace localizer
