/*
 * Tests TExefile's resource tree, string blocks, section lookup and header validation. Module
 * builds a one-section image whose section is laid out by TZRResResourceImage from a .res file
 * made with ResFileBuilder. The fixture writes each image to a fresh file under the scoped
 * registry's directory. Damage cases mutate the built bytes before opening and compare the thrown
 * message. The final test checks the tree against what pefile reads from libraries linked by
 * binutils.
 */
#include "restools/TExefile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "PeerTools.h"
#include "TestHelpers.h"
#include "ResFileBuilder.h"
#include "restools/TPESection.h"
#include "restools/TZRResResourceImage.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ResFileBuilder;

using testing::GetDWord;
using testing::PutDWord;

constexpr size_t kNtHeaders = 0x40;
// The section table follows the 4-byte signature, the 20-byte file header and a 224-byte optional
// header: 4 + 20 + 224 = 248.
constexpr size_t kSectionTable = kNtHeaders + 248;
// The headers end at 0x40 + 248 + 40 = 0x160, so the section's raw data can start at file offset
// 0x200.
constexpr size_t kRawData = 0x200;
constexpr uint32_t kSectionAddress = 0x1000;

// A module with one section, ".rsrc", holding the resources of a .res file as our writer lays them out.
std::string Module(const std::string& res, const char* sectionName = ".rsrc") {
    testing::TempDir dir;
    testing::WriteFile(dir.File("m.res"), res);
    TZRResResourceImage image({dir.File("m.res")});
    TMemoryStream section;
    // The section is written for virtual address 0x1000, so the data entries inside it hold
    // addresses relative to that base.
    image.WriteResourceSection(kSectionAddress, section);

    // The rest of the optional header stays zero. Only the signatures, the section count and the
    // single section header are filled in.
    std::string bytes(kRawData, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    PutDWord(bytes, 0x3C, kNtHeaders);
    bytes.replace(kNtHeaders, 4, std::string("PE\0\0", 4));
    bytes[kNtHeaders + 4] = '\x4C';
    bytes[kNtHeaders + 5] = '\x01';
    bytes[kNtHeaders + 6] = 1;  // NumberOfSections
    // The name is copied without a terminator. The zeros already in the buffer pad it out to the
    // 8-byte field.
    bytes.replace(kSectionTable, std::strlen(sectionName), sectionName);
    // Virtual size and raw size are both the written section's length.
    PutDWord(bytes, kSectionTable + 8, static_cast<uint32_t>(section.Size()));
    PutDWord(bytes, kSectionTable + 12, kSectionAddress);
    PutDWord(bytes, kSectionTable + 16, static_cast<uint32_t>(section.Size()));
    // PointerToRawData is 0x200, which is where the section bytes are appended below.
    PutDWord(bytes, kSectionTable + 20, kRawData);
    return bytes + std::string(section.Bytes());
}

std::string SampleRes() {
    // Only slots 0 and 15 of the block hold text, so GetString should report just those two.
    const std::u16string strings[16] = {u"zero", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"fifteen"};
    // One named type and three ordinal types. The root is expected to list the named type first
    // and then the ordinals ascending, as AVI, 6, 10, 23.
    return ResFileBuilder()
        .Entry(uint16_t{10}, u"TFORM1", 0, "TPF0 form")
        .Entry(u"AVI", u"CLIP", 1031, "RIFF")
        .Entry(uint16_t{23}, uint16_t{7}, 1033, "html")
        .Entry(uint16_t{6}, uint16_t{4096}, 1031, ResFileBuilder::StringBlock(strings))
        .Bytes();
}

struct Leaf {
    std::string type, name;
    int language;
    std::string data;
    bool operator==(const Leaf&) const = default;
};

// Every data entry as the callers walk the tree.
std::vector<const TPEResourceDataEntry*> Leaves(const TPEResourceDirectory& directory) {
    std::vector<const TPEResourceDataEntry*> leaves;
    for (int i = 0; i < directory.DataEntryCount(); ++i) leaves.push_back(&directory.DataEntries(i));
    for (int i = 0; i < directory.DirectoryCount(); ++i) {
        const auto below = Leaves(directory.Directories(i));
        leaves.insert(leaves.end(), below.begin(), below.end());
    }
    return leaves;
}

class TExefileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes) {
        // The counter gives each call its own file name (module1.dll, module2.dll, ...), so
        // several modules in one test do not overwrite each other.
        const std::string path = registry_.Dir().File("module" + std::to_string(++count_) + ".dll");
        testing::WriteFile(path, bytes);
        return path;
    }
    testing::ScopedRegistry registry_;
    int count_ = 0;
};

TEST_F(TExefileTest, TreeNamesEveryLevel) {
    const TExefile module(Write(Module(SampleRes())));
    const TPEResourceDirectory& root = module.ResourceSection().Root();
    EXPECT_TRUE(module.ResourceSection().Found());
    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(root.TypeID(), -1);
    EXPECT_EQ(root.DirectoryEntry(), nullptr);
    ASSERT_EQ(root.DirectoryCount(), 4);
    EXPECT_EQ(root.DataEntryCount(), 0);
    std::vector<std::string> typeNames;
    for (int i = 0; i < root.DirectoryCount(); ++i) typeNames.push_back(root.Directories(i).TypeName());
    EXPECT_EQ(typeNames, (std::vector<std::string>{"AVI", "#6 [RT_STRING]", "#10 [RT_RCDATA]", "#23 [<Unknown>]"}));
    EXPECT_EQ(root.Directories(2).Name(), "") << "a type directory carries the root's empty name";

    const TPEResourceDirectory& forms = root.Directories(2);
    ASSERT_EQ(forms.DirectoryCount(), 1);
    const TPEResourceDirectory& form = forms.Directories(0);
    EXPECT_EQ(form.Level(), 2);
    EXPECT_EQ(form.Name(), "TFORM1");
    ASSERT_EQ(form.DataEntryCount(), 1);
    const TPEResourceDataEntry& language = form.DataEntries(0);
    EXPECT_EQ(language.Level(), 3);
    EXPECT_EQ(language.Parent(), &form);
    EXPECT_EQ(language.Name(), "TFORM1");
    EXPECT_EQ(language.TypeID(), 10);
    EXPECT_EQ(language.TypeName(), "#10 [RT_RCDATA]");
    EXPECT_EQ(language.Language(), 0);
    EXPECT_EQ(language.Bytes(), "TPF0 form");
    EXPECT_EQ(language.CodePage(), 0u);

    // AVI sorts first among the types, so it is directory 0.
    const TPEResourceDataEntry& clip = root.Directories(0).Directories(0).DataEntries(0);
    EXPECT_EQ(clip.Name(), "CLIP");
    EXPECT_EQ(clip.TypeName(), "AVI");
    EXPECT_EQ(clip.Language(), 1031);
    const TPEResourceDataEntry& html = root.Directories(3).Directories(0).DataEntries(0);
    EXPECT_EQ(html.Name(), "#7");
    EXPECT_EQ(html.NameID(), 7);
    EXPECT_EQ(html.Language(), 1033);
    EXPECT_FALSE(module.ExportSection().Found());
    EXPECT_TRUE(module.ExportSection().Exports().empty());
}

// String block 4096 holds IDs (4096 - 1) * 16 onward, so slot 0 is 65520 and slot 15 is 65535.
TEST_F(TExefileTest, GetStringGivesOnlyThePresentStringsOfABlock) {
    const TExefile module(Write(Module(SampleRes())));
    const auto& block = dynamic_cast<const TPEStringResourceDataEntry&>(
        module.ResourceSection().Root().Directories(1).Directories(0).DataEntries(0));
    EXPECT_EQ(block.Name(), "#4096");
    EXPECT_EQ(block.StringCount(), 16);
    for (int index : {0, 1, 14, 15, 16, -1}) {
        // The item starts with stale values so the test sees GetString reset them for empty slots
        // and for the out-of-range indices 16 and -1.
        TPEStringResourceItem item{true, 99, u"stale"};
        block.GetString(index, item);
        const bool present = index == 0 || index == 15;
        EXPECT_EQ(item.Present, present) << index;
        EXPECT_EQ(item.ID, present ? 65520 + index : 0) << index;
        EXPECT_EQ(item.Text, index == 0 ? u"zero" : index == 15 ? u"fifteen" : u"") << index;
    }
}

TEST_F(TExefileTest, TextGoesThroughTheAnsiCodePage) {
    const std::u16string strings[16] = {u"\u00E9t\u00E9 \u0151 \u4E2D"};
    // Block name 1 holds IDs 0 to 15, so slot 0 is expected to report ID 0.
    const TExefile module(Write(Module(ResFileBuilder().Entry(uint16_t{6}, uint16_t{1}, 0, ResFileBuilder::StringBlock(strings)).Bytes())));
    const auto& block = dynamic_cast<const TPEStringResourceDataEntry&>(
        module.ResourceSection().Root().Directories(0).Directories(0).DataEntries(0));
    TPEStringResourceItem item;
    block.GetString(0, item);
    EXPECT_EQ(item.ID, 0);
    // The é characters survive the round trip through the code page, while ő comes back as o and
    // the CJK character as ?.
    EXPECT_EQ(item.Text, u"\u00E9t\u00E9 o ?") << "code page 1252 by default";
}

TEST_F(TExefileTest, SectionNamesMatchWithoutRegardToCase) {
    // The section name is stored in upper case but is still found as the resource section.
    const TExefile module(Write(Module(SampleRes(), ".RSRC")));
    EXPECT_TRUE(module.ResourceSection().Found());
    EXPECT_EQ(module.ResourceSection().Root().DirectoryCount(), 4);
    // FindSection matches the whole 8-byte name and ignores case, so a prefix or a longer name
    // both miss.
    EXPECT_NE(module.FindSection(".rsrc"), nullptr);
    EXPECT_EQ(module.FindSection(".rsrc2"), nullptr);
    EXPECT_EQ(module.FindSection(".rsr"), nullptr);
}

TEST_F(TExefileTest, ModuleWithoutResourceSectionIsEmpty) {
    const TExefile module(Write(Module(SampleRes(), ".data")));
    EXPECT_FALSE(module.ResourceSection().Found());
    EXPECT_EQ(module.ResourceSection().SectionHeader(), nullptr);
    EXPECT_EQ(module.ResourceSection().Root().Directory(), nullptr);
    EXPECT_EQ(module.ResourceSection().Root().DirectoryCount(), 0);
    EXPECT_EQ(module.ResourceSection().Root().DataEntryCount(), 0);
}

struct HeaderDamage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* message;
};

class TExefileDamage : public TExefileTest, public ::testing::WithParamInterface<HeaderDamage> {};

TEST_P(TExefileDamage, RaisesItsMessage) {
    std::string bytes = Module(SampleRes());
    GetParam().apply(bytes);
    const std::string path = Write(bytes);
    // ErrorOf returns the message thrown while the constructor runs.
    EXPECT_EQ(testing::ErrorOf([&] { TExefile module(path); }), GetParam().message);
}

// The root's first entry (named type AVI) and the offset of the section's raw data.
constexpr size_t kRootEntry = kRawData + 16;

INSTANTIATE_TEST_SUITE_P(
    Cases, TExefileDamage,
    ::testing::Values(
        HeaderDamage{"empty", [](std::string& b) { b.clear(); }, "Error creating file mapping!"},
        HeaderDamage{"no MZ", [](std::string& b) { b[1] = 'X'; }, "Invalid Dos Header!"},
        HeaderDamage{"DOS header cut", [](std::string& b) { b.resize(40); }, "Invalid Dos Header!"},
        HeaderDamage{"NT headers past the end", [](std::string& b) { PutDWord(b, 0x3C, static_cast<uint32_t>(b.size()) - 100); },
               "Invalid NT Header!"},
        HeaderDamage{"NT offset huge", [](std::string& b) { PutDWord(b, 0x3C, 0xFFFFFFF0); }, "Invalid NT Header!"},
        HeaderDamage{"no PE signature", [](std::string& b) { b[kNtHeaders + 1] = 'X'; }, "Invalid NT Header!"},
        HeaderDamage{"section table past the end", [](std::string& b) { b[kNtHeaders + 7] = '\x7F'; }, "Invalid NT Header!"},
        HeaderDamage{"data outside the file",
               [](std::string& b) {
                   // The writer puts each data entry directly before its data, so 16 bytes back is
                   // the entry's data address and 12 bytes back is its size.
                   const size_t leaf = b.find("TPF0 form") - 16;
                   // Moving the data address 1 MiB further puts it beyond both the section and the
                   // file.
                   PutDWord(b, leaf, GetDWord(b, leaf) + 0x100000);
               },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"data below the section",
               [](std::string& b) { PutDWord(b, b.find("TPF0 form") - 16, kSectionAddress - 0x300); },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"data size past the end",
               [](std::string& b) { PutDWord(b, b.find("TPF0 form") - 12, 0x7FFFFFFF); },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"raw data pointer past the end", [](std::string& b) { PutDWord(b, kSectionTable + 20, 0x7FFF0000); },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"entry count past the end", [](std::string& b) { b[kRawData + 14] = '\xFF'; b[kRawData + 15] = '\xFF'; },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"name string past the end", [](std::string& b) { PutDWord(b, kRootEntry, 0xFFFFFF00); },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"name string longer than the file",
               [](std::string& b) { b[kRawData + (GetDWord(b, kRootEntry) & 0x7FFFFFFF) + 1] = '\x7F'; },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"directory loop", [](std::string& b) { PutDWord(b, kRootEntry + 4, 0x80000000); },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"shared directory",
               [](std::string& b) { PutDWord(b, kRootEntry + 12, GetDWord(b, kRootEntry + 4)); },
               "Invalid Pointer to Resource Data!"},
        HeaderDamage{"directory below the language level",
               [](std::string& b) {
                   // This follows AVI to its name directory, and then that directory's first entry
                   // to its language directory.
                   const size_t nameDirectory = kRawData + (GetDWord(b, kRootEntry + 4) & 0x7FFFFFFF);
                   const size_t languageDirectory = kRawData + (GetDWord(b, nameDirectory + 16 + 4) & 0x7FFFFFFF);
                   // The language entry becomes a subdirectory pointer aimed at the last 16 bytes
                   // of the file, which adds a fourth level.
                   PutDWord(b, languageDirectory + 16 + 4, 0x80000000 | static_cast<uint32_t>(b.size() - kRawData - 16));
               },
               "Invalid Pointer to Resource Data!"}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

TEST_F(TExefileTest, MissingFileCannotBeOpened) {
    const std::string path = registry_.Dir().File("missing.dll");
    // The message carries the path that failed to open.
    EXPECT_EQ(testing::ErrorOf([&] { TExefile module(path); }), "Error opening " + path);
}

TEST_F(TExefileTest, ReadsWhatBinutilsLinked) {
    if (!testing::HaveBinutils() || !testing::HavePefile())
        GTEST_SKIP() << "needs binutils-mingw-w64-i686 and python3-pefile";
    const std::string rc = registry_.Dir().File("strings.rc");
    // LANGUAGE 7, 1 gives (1 << 10) | 7 = 1031. IDs 65520 and 65535 are the first and last slots
    // of block 4096.
    testing::WriteFile(rc, "LANGUAGE 7, 1\nSTRINGTABLE\nBEGIN\n  65520 \"First\"\n  65535 \"Last\"\nEND\n"
                           "CLIP AVI { \"RIFF\" }\n7 23 { \"html\" }\n");
    const std::string fixture = registry_.Dir().File("fixture.dll");
    testing::LinkResourceLibrary(LOCALIZER_TEST_DATA "/fixture.rc", fixture);
    const std::string strings = registry_.Dir().File("strings.dll");
    testing::LinkResourceLibrary(rc, strings);

    for (const std::string& path : {fixture, strings}) {
        const TExefile module(path);
        std::vector<testing::PeResource> ours;
        for (const TPEResourceDataEntry* leaf : Leaves(module.ResourceSection().Root())) {
            // Names that start with '#' are ordinals. They are replaced with the bare decimal ID
            // that pefile prints, so "#23 [<Unknown>]" becomes "23".
            const auto key = [](const std::string& text, int id) { return text[0] == '#' ? std::to_string(id) : text; };
            ours.push_back({key(leaf->TypeName(), leaf->TypeID()), key(leaf->Name(), leaf->NameID()),
                            static_cast<unsigned>(leaf->Language()), std::string(leaf->Bytes())});
        }
        // Sorted with the same operator< that PefileDumps uses, so the two lists compare element
        // by element.
        std::sort(ours.begin(), ours.end());
        EXPECT_EQ(ours, testing::PefileDump(path).resources) << path;
    }

    const TExefile module(strings);
    const TPEResourceDirectory& root = module.ResourceSection().Root();
    // The three types are AVI, 6 and 23, ordered with the named type first.
    ASSERT_EQ(root.DirectoryCount(), 3);
    EXPECT_EQ(root.Directories(0).TypeName(), "AVI");
    EXPECT_EQ(root.Directories(2).TypeName(), "#23 [<Unknown>]");
    const auto& block = dynamic_cast<const TPEStringResourceDataEntry&>(root.Directories(1).Directories(0).DataEntries(0));
    EXPECT_EQ(block.Language(), 1031);
    std::vector<int> present;
    for (int i = 0; i < 16; ++i) {
        TPEStringResourceItem item;
        block.GetString(i, item);
        if (item.Present) present.push_back(item.ID);
    }
    EXPECT_EQ(present, (std::vector<int>{65520, 65535}));
}

}  // namespace
}  // namespace localizer
