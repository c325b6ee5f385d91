/*
 * Tests LoadLibraryAsDataFile, which returns 0 for an image it accepts and a Windows error code
 * otherwise. Each parameterised case copies the template library, damages one header field or
 * resource directory value at an offset taken from the unchanged bytes, writes it to a temp
 * directory and expects a given code. The other tests cover file system failures and a library
 * linked by binutils.
 */
#include "restools/LoadLibraryAsDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "PeerTools.h"
#include "TestHelpers.h"
#include "env/LittleEndian.h"
#include "restools/CompileLibrary.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::PutDWord;

// what names the case, apply damages the copy while reading offsets from the original, and error
// is the code expected back.
struct Damage {
    const char* what;
    std::function<void(std::string&, const ByteReader&)> apply;
    uint32_t error;
};

// Offsets in the template: NT headers, optional header, section table, .rsrc raw data.
size_t Nt(const ByteReader& image) { return image.DWord(60); }
// The optional header follows the 4-byte PE signature and the 20-byte file header.
size_t Optional(const ByteReader& image) { return Nt(image) + 24; }
// The section table follows a 224-byte PE32 optional header, with 40 bytes per entry.
size_t Section(const ByteReader& image, int index) { return Optional(image) + 224 + size_t(index) * 40; }
// PointerToRawData of the sixth section, the template's .rsrc.
size_t Rsrc(const ByteReader& image) { return image.DWord(Section(image, 5) + 20); }

class LoadLibraryAsDataFileDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(LoadLibraryAsDataFileDamage, IsRefused) {
    testing::TempDir dir;
    const std::string original = testing::ReadFile(TemplateFileName());
    ASSERT_FALSE(original.empty());
    std::string bytes = original;
    // The reader sees the original, so offsets stay valid even after apply clears or shortens the
    // copy.
    GetParam().apply(bytes, ByteReader(original));
    testing::WriteFile(dir.File("damaged.dll"), bytes);
    EXPECT_EQ(LoadLibraryAsDataFile(dir.File("damaged.dll")), GetParam().error);
}

// Optional+36 is FileAlignment, +56 SizeOfImage, +60 SizeOfHeaders, and +112/+116 the resource
// directory's address and size. At the resource root, +12 and +14 count named and ID entries, +16
// is the first entry's ID, and +20 its offset, where the high bit marks a subdirectory, so
// 0x80000000 points back at the root. Offset 0x6C holds a data entry whose address and size are
// damaged last. Only the unchanged copy and a missing resource directory give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadLibraryAsDataFileDamage,
    ::testing::Values(
        Damage{"unchanged", [](std::string&, const ByteReader&) {}, 0},
        Damage{"empty", [](std::string& b, const ByteReader&) { b.clear(); }, ERROR_FILE_INVALID},
        Damage{"no MZ", [](std::string& b, const ByteReader&) { b[0] = 'X'; }, ERROR_BAD_EXE_FORMAT},
        Damage{"cut in the DOS header", [](std::string& b, const ByteReader&) { b.resize(50); }, ERROR_BAD_EXE_FORMAT},
        Damage{"NT headers past the end", [](std::string& b, const ByteReader&) { PutDWord(b, 60, 0x7FFFFFF0); }, ERROR_BAD_EXE_FORMAT},
        Damage{"no PE signature", [](std::string& b, const ByteReader& i) { b[Nt(i)] = 'Q'; }, ERROR_BAD_EXE_FORMAT},
        Damage{"PE32+ magic", [](std::string& b, const ByteReader& i) { b[Optional(i) + 1] = 0x02; }, ERROR_BAD_EXE_FORMAT},
        Damage{"not executable", [](std::string& b, const ByteReader& i) { b[Nt(i) + 22] = 0x0C; }, ERROR_BAD_EXE_FORMAT},
        Damage{"no sections", [](std::string& b, const ByteReader& i) { b[Nt(i) + 6] = 0; }, ERROR_BAD_EXE_FORMAT},
        Damage{"file alignment not a power of two", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 36, 0x300); }, ERROR_BAD_EXE_FORMAT},
        Damage{"file alignment above section alignment", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 36, 0x2000); }, ERROR_BAD_EXE_FORMAT},
        Damage{"size of image unaligned", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 56, 0x11001); }, ERROR_BAD_EXE_FORMAT},
        Damage{"size of image too small", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 56, 0x10000); }, ERROR_BAD_EXE_FORMAT},
        Damage{"headers larger than the file", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 60, 0x10000); }, ERROR_BAD_EXE_FORMAT},
        Damage{"section address unaligned", [](std::string& b, const ByteReader& i) { PutDWord(b, Section(i, 1) + 12, 0xC100); }, ERROR_BAD_EXE_FORMAT},
        Damage{"sections overlap", [](std::string& b, const ByteReader& i) { PutDWord(b, Section(i, 0) + 8, 0xB001); }, ERROR_BAD_EXE_FORMAT},
        Damage{"raw data past the end", [](std::string& b, const ByteReader& i) { PutDWord(b, Section(i, 5) + 16, 0x400); }, ERROR_BAD_EXE_FORMAT},
        Damage{"raw data unaligned", [](std::string& b, const ByteReader& i) { PutDWord(b, Section(i, 5) + 20, Rsrc(i) + 4); }, ERROR_BAD_EXE_FORMAT},
        Damage{"resource directory outside every section", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 112, 0x20000); }, ERROR_BAD_EXE_FORMAT},
        Damage{"resource directory longer than its section", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 116, 0x1001); }, ERROR_BAD_EXE_FORMAT},
        Damage{"no resource directory", [](std::string& b, const ByteReader& i) { PutDWord(b, Optional(i) + 112, 0); PutDWord(b, Optional(i) + 116, 0); }, 0},
        Damage{"entry table past the section", [](std::string& b, const ByteReader& i) { b[Rsrc(i) + 14] = '\x7F'; }, ERROR_BAD_EXE_FORMAT},
        Damage{"directory loop", [](std::string& b, const ByteReader& i) { PutDWord(b, Rsrc(i) + 20, 0x80000000); }, ERROR_BAD_EXE_FORMAT},
        Damage{"data entry at the type level", [](std::string& b, const ByteReader& i) { PutDWord(b, Rsrc(i) + 20, 0x6C); }, ERROR_BAD_EXE_FORMAT},
        Damage{"identifier above 16 bits", [](std::string& b, const ByteReader& i) { PutDWord(b, Rsrc(i) + 16, 0x1000A); }, ERROR_BAD_EXE_FORMAT},
        Damage{"named entry counted as identifier", [](std::string& b, const ByteReader& i) { b[Rsrc(i) + 12] = 1; b[Rsrc(i) + 14] = 0; }, ERROR_BAD_EXE_FORMAT},
        Damage{"name string past the section", [](std::string& b, const ByteReader& i) { b[Rsrc(i) + 0x30] = '\xFF'; b[Rsrc(i) + 0x31] = '\x7F'; }, ERROR_BAD_EXE_FORMAT},
        Damage{"data outside the section", [](std::string& b, const ByteReader& i) { PutDWord(b, Rsrc(i) + 0x6C, 0x11000); }, ERROR_BAD_EXE_FORMAT},
        Damage{"data before the section", [](std::string& b, const ByteReader& i) { PutDWord(b, Rsrc(i) + 0x6C, 0xFFF0); }, ERROR_BAD_EXE_FORMAT},
        Damage{"data size past the raw data", [](std::string& b, const ByteReader& i) { PutDWord(b, Rsrc(i) + 0x70, 0x200); }, ERROR_BAD_EXE_FORMAT}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// A missing file, a path through a regular file, and a directory each map to their own code.
TEST(LoadLibraryAsDataFile, FileErrorsHaveTheirWindowsCodes) {
    testing::TempDir dir;
    EXPECT_EQ(LoadLibraryAsDataFile(dir.File("missing.dll")), ERROR_FILE_NOT_FOUND);
    testing::WriteFile(dir.File("file"), "x");
    EXPECT_EQ(LoadLibraryAsDataFile(dir.File("file/inside.dll")), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(LoadLibraryAsDataFile(dir.Path().string()), ERROR_ACCESS_DENIED);
}

// A library linked from the fixture script by binutils must also pass with 0.
TEST(LoadLibraryAsDataFile, AcceptsWhatBinutilsLinks) {
    if (!testing::HaveBinutils()) GTEST_SKIP() << "needs binutils-mingw-w64-i686";
    testing::TempDir dir;
    testing::LinkResourceLibrary(LOCALIZER_TEST_DATA "/fixture.rc", dir.File("fixture.dll"));
    EXPECT_EQ(LoadLibraryAsDataFile(dir.File("fixture.dll")), 0u);
}

}  // namespace
}  // namespace localizer
