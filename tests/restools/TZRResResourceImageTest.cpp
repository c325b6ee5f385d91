/*
 * Tests how TZRResResourceImage reads one or more .res files, or binary form files, into a list of
 * resource items and writes them back as a PE resource section. ImageOnFiles writes the bytes
 * built by ResFileBuilder into a temporary directory and builds an image from the paths in the
 * order they were added. Section serialises an image at a given section address into a memory
 * stream. The tests check the stored keys (numeric keys padded to seven digits), the typed views
 * of string tables and icon groups, the directory layout of the written section, and how malformed
 * or cut files either fail with an error naming the file or stop reading early.
 */
#include "restools/TZRResResourceImage.h"

#include <gtest/gtest.h>

#include "PeerTools.h"
#include "TestHelpers.h"
#include "ResFileBuilder.h"
#include "env/LittleEndian.h"
#include "restools/TZRResourceImageIconGroupItem.h"
#include "restools/TZRResourceImageStringListItem.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ResFileBuilder;

// An image over files written into a temporary directory.
struct ImageOnFiles {
    // The registry scope owns the temporary directory, so the written files are removed together
    // with this struct.
    testing::ScopedRegistry registry;
    std::vector<std::string> files;

    std::string Add(const std::string& bytes) {
        // Files are named r0.res, r1.res and so on by their index, so each Add gets a fresh path;
        // the list order is the order the image loads them in.
        files.push_back(registry.Dir().File("r" + std::to_string(files.size()) + ".res"));
        testing::WriteFile(files.back(), bytes);
        return files.back();
    }
    // Each call constructs a new image from every file added so far; loading happens in the
    // constructor, so this is where load errors are raised.
    TZRResResourceImage Load() { return TZRResResourceImage(files); }
};

// The address is passed to the writer as the section's base; data entries in the output point at
// it plus their file offset, as the section layout test checks with 0x10000.
std::string Section(TZRCustomResourceImage& image, uint32_t address = 0x10000) {
    TMemoryStream stream;
    image.WriteResourceSection(address, stream);
    return std::string(stream.Bytes());
}

TEST(TZRResResourceImage, ReadsEveryResourceWindresCompiled) {
    if (!testing::HaveBinutils() || !testing::HavePefile())
        GTEST_SKIP() << "needs binutils-mingw-w64-i686 and python3-pefile";
    testing::ScopedRegistry registry;
    const std::string res = registry.Dir().File("fixture.res");
    testing::CompileRc(LOCALIZER_TEST_DATA "/fixture.rc", res);
    const std::string dll = registry.Dir().File("fixture.dll");
    testing::LinkResourceLibrary(res, dll);

    TZRResResourceImage image({res});
    std::vector<testing::PeResource> ours;
    // The language key is a decimal string, so it is converted to a number to match the language
    // the pefile dump reports.
    for (int i = 0; i < image.Items().Count(); ++i) {
        const TZRResourceImageItem& item = image.Items()[i];
        ours.push_back({testing::DumpKey(item.ResType()), testing::DumpKey(item.Name()),
                        static_cast<unsigned>(std::stoul(testing::Utf8(item.Language()))), std::string(item.Bytes())});
    }
    // Both lists are compared sorted, so the item order inside the image does not matter.
    std::sort(ours.begin(), ours.end());
    const auto linked = testing::PefileDump(dll).resources;
    // The fixture script yields exactly 13 resources; the ASSERT stops the test before the
    // element-wise comparison if the counts differ.
    ASSERT_EQ(ours.size(), 13u);
    EXPECT_EQ(ours, linked);

    // The typed views.
    auto* block1 = dynamic_cast<TZRResourceImageStringListItem*>(image.Items().Find(u"6", u"1", u"1031"));
    ASSERT_TRUE(block1);
    EXPECT_EQ(block1->ResType(), u"0000006");
    EXPECT_EQ(block1->Name(), u"0000001");
    EXPECT_EQ(block1->Strings()[0].ID, 0);
    EXPECT_EQ(block1->Strings()[0].Text(), u"Null");
    EXPECT_EQ(block1->Strings()[15].ID, 15);
    EXPECT_EQ(block1->Strings()[15].Text(), u"F\u00FCnfzehn");
    // Length counts UTF-16 units: "Fünfzehn" has eight characters, the ü being one unit.
    EXPECT_EQ(block1->Strings()[15].Length, 8);
    auto* block4096 = dynamic_cast<TZRResourceImageStringListItem*>(image.Items().Find(u"6", u"4096", u"1033"));
    ASSERT_TRUE(block4096);
    // A block numbered n holds IDs (n - 1) * 16 to (n - 1) * 16 + 15; for block 4096 that is 4095
    // * 16 = 65520 up to 65535.
    EXPECT_EQ(block4096->Strings()[0].ID, 65520);
    EXPECT_EQ(block4096->Strings()[15].ID, 65535);
    EXPECT_EQ(block4096->Strings()[15].Text(), u"Last");
    // Group type 14 with members of type 3 and group type 12 with members of type 1 are both read
    // as icon groups; each resolves its single member, named 1, in language 0.
    for (const auto& [groupType, memberType, name] :
         {std::tuple{u"14", u"3", u"MAINICON"}, std::tuple{u"12", u"1", u"5"}}) {
        auto* group = dynamic_cast<TZRResourceImageIconGroupItem*>(image.Items().Find(groupType, name, u"0"));
        ASSERT_TRUE(group);
        ASSERT_EQ(group->Icons().size(), 1u);
        EXPECT_TRUE(group->Icons()[0]->SameType(memberType));
        EXPECT_EQ(group->Icons()[0]->Name(), u"0000001");
    }
    // A custom type such as AVI is looked up by its type name, and its bytes come back unchanged.
    EXPECT_EQ(image.Items().Find(u"AVI", u"clip", u"0")->Bytes(), std::string("RIFF\0\0\0\0", 8));
    EXPECT_EQ(image.Items().GetLanguages(u"10", u"TFORM1"), (std::vector<std::u16string>{u"0", u"1031"}));
}

// A form file that is not a .res becomes one item of type 10, named after the form, in language 0,
// whose bytes are the form data alone.
TEST(TZRResResourceImage, BinaryFormFileIsOneResourceDataItemInLanguage0) {
    ImageOnFiles files;
    files.Add(ResFileBuilder::FormFile("TFORM1", "TPF0\x06TForm1"));
    auto image = files.Load();
    ASSERT_EQ(image.Items().Count(), 1);
    EXPECT_EQ(image.Items()[0].ResType(), u"0000010");
    EXPECT_EQ(image.Items()[0].Name(), u"TFORM1");
    EXPECT_EQ(image.Items()[0].Language(), u"0");
    EXPECT_EQ(image.Items()[0].Bytes(), "TPF0\x06TForm1");
    EXPECT_TRUE(image.Loaded());
}

// Both files hold a type 10 resource in language 1031 whose names differ only in case. Both items
// stay in the list (count 2), but lookup returns the later one, GetNames lists the name once in
// the earlier file's spelling, and the written section holds only the later data.
TEST(TZRResResourceImage, LaterFileOverridesEarlierOne) {
    ImageOnFiles files;
    files.Add(ResFileBuilder().Entry(uint16_t{10}, u"TFORM1", 1031, "first").Bytes());
    files.Add(ResFileBuilder().Entry(uint16_t{10}, u"TForm1", 1031, "second").Bytes());
    auto image = files.Load();
    ASSERT_EQ(image.Items().Count(), 2);
    // Name lookup ignores case, so "tform1" finds the item from the second file.
    EXPECT_EQ(image.Items().Find(u"10", u"tform1", u"1031")->Bytes(), "second");
    EXPECT_EQ(image.Items().GetNames(u"10"), std::vector<std::u16string>{u"TFORM1"});

    const std::string section = Section(image);
    EXPECT_NE(section.find("second"), std::string::npos);
    EXPECT_EQ(section.find("first"), std::string::npos);
}

TEST(TZRResResourceImage, KeyListsAreSortedWithoutDuplicates) {
    ImageOnFiles files;
    files.Add(ResFileBuilder()
                  .Entry(uint16_t{10}, uint16_t{12}, 0, "c")
                  .Entry(uint16_t{10}, uint16_t{10}, 0, "a")
                  .Entry(uint16_t{10}, uint16_t{11}, 1033, "b")
                  .Entry(uint16_t{10}, uint16_t{11}, 9, "b9")
                  .Entry(u"AVI", uint16_t{1}, 0, "x")
                  .Entry(uint16_t{6}, uint16_t{1}, 0, std::string(32, '\0'))
                  .Bytes());
    auto image = files.Load();
    // Padding numeric keys to seven digits makes plain text order put "0000006" before "0000010"
    // and both before "AVI".
    EXPECT_EQ(image.Items().GetTypes(), (std::vector<std::u16string>{u"0000006", u"0000010", u"AVI"}));
    EXPECT_EQ(image.Items().GetNames(u"10"), (std::vector<std::u16string>{u"0000010", u"0000011", u"0000012"}));
    // Languages sort as text, not by value: "1033" comes before "9".
    EXPECT_EQ(image.Items().GetLanguages(u"0000010", u"11"), (std::vector<std::u16string>{u"1033", u"9"}));
    EXPECT_EQ(image.Items().Find(u"10", u"13", u"0"), nullptr);
    EXPECT_NE(image.Items().Find(u"6", u"000001", u"0"), nullptr) << "digits compare by value";
    EXPECT_NE(image.Items().Find(u"avi", u"1", u"0"), nullptr) << "names ignore case";

    // Digits beyond the integer range still name their own resource.
    ImageOnFiles more;
    // Fifteen digits exceed the 32-bit range; Find must still tell the name apart from one
    // differing only in its last digit.
    more.Add(ResFileBuilder::FormFile("123456789012345", "x"));
    auto big = more.Load();
    EXPECT_EQ(big.Items().Find(u"10", u"123456789012345", u"0"), &big.Items()[0]);
    EXPECT_EQ(big.Items().Find(u"10", u"123456789012346", u"0"), nullptr);
}

// In file order the items are B(type 10), 2(type 6, empty), a(type 10) and A(type 10). Sorting
// puts type 6 first, then a and A in file order because names compare ignoring case, then B; with
// "-" for the empty item the bytes read "-231". A case-sensitive or unstable sort would give a
// different string.
TEST(TZRResResourceImage, SortIsStableByTypeThenName) {
    ImageOnFiles files;
    files.Add(ResFileBuilder()
                  .Entry(uint16_t{10}, u"B", 0, "1")
                  .Entry(uint16_t{6}, uint16_t{2}, 0, "")
                  .Entry(uint16_t{10}, u"a", 7, "2")
                  .Entry(uint16_t{10}, u"A", 9, "3")
                  .Bytes());
    auto image = files.Load();
    image.Items().SortByTypeAndName();
    std::string order;
    for (int i = 0; i < image.Items().Count(); ++i) order += image.Items()[i].Bytes().empty() ? "-" : image.Items()[i].Bytes();
    EXPECT_EQ(order, "-231");
}

// The root directory of a section: named entries first, then identifiers in ascending order.
TEST(TZRResResourceImage, SectionListsNamedTypesBeforeNumberedOnes) {
    ImageOnFiles files;
    files.Add(ResFileBuilder()
                  .Entry(uint16_t{10}, u"TFORM1", 0, "form")
                  .Entry(u"AVI", u"CLIP", 0, "clip")
                  .Entry(uint16_t{6}, uint16_t{1}, 1031, std::string(32, '\0'))
                  .Bytes());
    auto image = files.Load();
    const std::string bytes = Section(image, 0x10000);
    const ByteReader section(bytes);
    // Offsets 12 and 14 of the 16-byte directory header hold the counts of named and numbered
    // entries; the 8-byte entries follow from offset 16.
    EXPECT_EQ(section.Word(12), 1) << "NumberOfNamedEntries";
    EXPECT_EQ(section.Word(14), 2) << "NumberOfIdEntries";
    // The first entry is the named type AVI: its name field has the high bit set, and the low 31
    // bits give the offset of a length word followed by UTF-16 units.
    const uint32_t avi = section.DWord(16);
    ASSERT_TRUE(avi & 0x80000000);
    EXPECT_EQ(section.Word(avi & 0x7FFFFFFF), 3);
    EXPECT_EQ(section.Slice((avi & 0x7FFFFFFF) + 2, 6), std::string("A\0V\0I\0", 6));
    // The numbered types follow in ascending order: 6 at offset 24 and 10 at offset 32.
    EXPECT_EQ(section.DWord(24), 6u);
    EXPECT_EQ(section.DWord(32), 10u);
    // The name string of AVI follows the root's entry table; its name directory follows at once.
    EXPECT_EQ(avi & 0x7FFFFFFF, 16u + 3 * 8);
    // The AVI entry's second word points to its name directory with the high bit set: 16 + 3 * 8 =
    // 40 for the name, plus 2 for its length and 6 for three units gives 48.
    EXPECT_EQ(section.DWord(20), 0x80000000u | (16 + 3 * 8 + 2 + 6));
    // Every data entry points just behind itself, offset by the section address.
    const size_t form = bytes.find("form");
    ASSERT_NE(form, std::string::npos);
    // The data address is the section address plus the offset within the section: 0x10000 + form.
    EXPECT_EQ(section.DWord(form - 16), 0x10000u + form);
    // The size field holds 4, the length of "form".
    EXPECT_EQ(section.DWord(form - 12), 4u);
}

// The entries of the directory at offset: names as text, identifiers as "#n", and where each points.
std::vector<std::pair<std::string, uint32_t>> Entries(const ByteReader& section, uint32_t offset) {
    std::vector<std::pair<std::string, uint32_t>> entries;
    // Both named and numbered entries share one table, so the count is the sum of the two header
    // fields.
    const size_t count = size_t{section.Word(offset + 12)} + section.Word(offset + 14);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t name = section.DWord(offset + 16 + i * 8);
        // Numbered entries keep "#" with their identifier; for named ones the high bit marks an
        // offset to a length-prefixed UTF-16 string, narrowed unit by unit to char, which suits
        // the ASCII names used here.
        std::string text = "#" + std::to_string(name);
        if (name & 0x80000000) {
            text.clear();
            const uint32_t at = name & 0x7FFFFFFF;
            for (size_t unit = 0; unit < section.Word(at); ++unit) text += static_cast<char>(section.Word(at + 2 + unit * 2));
        }
        // The high bit of the second word marks a subdirectory; masking it leaves an offset in
        // either case.
        entries.emplace_back(text, section.DWord(offset + 16 + i * 8 + 4) & 0x7FFFFFFF);
    }
    return entries;
}

// Windows finds resources by binary search: names in upper-case order, identifiers ascending.
TEST(TZRResResourceImage, SectionOrdersEntriesAsTheLoaderSearchesThem) {
    ImageOnFiles files;
    files.Add(ResFileBuilder()
                  .Entry(uint16_t{10}, u"TFORM_A", 0, "underscore")
                  .Entry(uint16_t{10}, u"TFORMA", 0, "first")
                  .Entry(uint16_t{10}, u"TForm1", 1031, "german")
                  .Entry(uint16_t{10}, u"TForm1", 9, "english")
                  .Entry(uint16_t{10}, u"TForm1", 1033, "american")
                  .Entry(uint16_t{10}, u"tforma", 0, "second")
                  .Bytes());
    auto image = files.Load();
    const std::string bytes = Section(image);
    const ByteReader section(bytes);
    const auto types = Entries(section, 0);
    ASSERT_EQ(types.size(), 1u);
    const auto names = Entries(section, types[0].second);
    std::vector<std::string> nameTexts;
    for (const auto& name : names) nameTexts.push_back(name.first);
    // Upper-cased, TFORM1 sorts before TFORMA before TFORM_A because '1' < 'A' < '_' in code
    // order. TFORMA and tforma become one entry that keeps the first spelling seen.
    EXPECT_EQ(nameTexts, (std::vector<std::string>{"TForm1", "TFORMA", "TFORM_A"}));
    std::vector<std::string> languages;
    for (const auto& language : Entries(section, names[0].second)) languages.push_back(language.first);
    // Language identifiers ascend by value: 9, 1031, 1033.
    EXPECT_EQ(languages, (std::vector<std::string>{"#9", "#1031", "#1033"}));
    const uint32_t tformaData = Entries(section, names[1].second)[0].second;
    // The language entry points at a 16-byte data entry, and the data follows it, hence the offset
    // plus 16.
    EXPECT_EQ(section.Slice(tformaData + 16, 6), "second") << "the later of two names the loader cannot tell apart";
}

TEST(TZRResResourceImage, EmptyResourceFileGivesAnEmptyRootDirectory) {
    ImageOnFiles files;
    files.Add(ResFileBuilder().Bytes());
    auto image = files.Load();
    EXPECT_EQ(image.Items().Count(), 0);
    // With no items the section is only the root directory header with both counts zero: sixteen
    // zero bytes.
    EXPECT_EQ(Section(image), std::string(16, '\0'));
}

TEST(TZRResResourceImage, StringBlocksViewTheirSixteenStrings) {
    const std::u16string strings[16] = {u"first", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"last"};
    const std::string block = ResFileBuilder::StringBlock(strings);
    ImageOnFiles files;
    files.Add(ResFileBuilder()
                  .Entry(uint16_t{6}, uint16_t{4096}, 1031, block)
                  .Entry(uint16_t{6}, uint16_t{2}, 1031, block.substr(0, 7))  // cut inside the first string
                  .Entry(uint16_t{6}, u"NAMED", 1031, block)
                  .Bytes());
    auto image = files.Load();
    // Items keep file order: block 4096, the cut block 2, then the named block.
    const auto& full = dynamic_cast<TZRResourceImageStringListItem&>(image.Items()[0]).Strings();
    EXPECT_EQ(full[0].ID, 65520);
    EXPECT_EQ(full[0].Text(), u"first");
    EXPECT_EQ(full[15].ID, 65535);
    EXPECT_EQ(full[15].Text(), u"last");
    const auto& cut = dynamic_cast<TZRResourceImageStringListItem&>(image.Items()[1]).Strings();
    // Block 2 covers IDs 16 to 31. Seven bytes hold the 2-byte length word and five bytes of text,
    // so only two whole units, "fi", are read and the later strings are empty.
    EXPECT_EQ(cut[0].ID, 16);
    EXPECT_EQ(cut[0].Text(), u"fi");
    EXPECT_EQ(cut[1].ID, 17);
    EXPECT_EQ(cut[1].Text(), u"");
    const auto& named = dynamic_cast<TZRResourceImageStringListItem&>(image.Items()[2]).Strings();
    EXPECT_EQ(named[15].Text(), u"") << "a named block is not parsed";
}

TEST(TZRResResourceImage, IconGroupFindsOnlyMembersOfItsLanguageAndStaysInsideItsData) {
    // A 6-byte group header whose last word gives an entry count of 3.
    std::string group("\0\0\1\0\3\0", 6);
    for (uint16_t ordinal : {1, 2, 3}) {
        group += std::string(12, '\0');
        // Each entry is 12 zero bytes plus the member's ordinal as a word, 14 bytes in all.
        ResFileBuilder::Word(group, ordinal);
    }
    ImageOnFiles files;
    files.Add(ResFileBuilder()
                  .Entry(uint16_t{3}, uint16_t{1}, 1031, "icon1")
                  .Entry(uint16_t{3}, uint16_t{2}, 1033, "icon2 other language")
                  .Entry(uint16_t{14}, uint16_t{1}, 1031, group)
                  .Entry(uint16_t{14}, uint16_t{2}, 1031, group.substr(0, 6 + 14 + 5))  // says 3, holds 1
                  .Bytes());
    auto image = files.Load();
    const auto& full = dynamic_cast<TZRResourceImageIconGroupItem&>(image.Items()[2]);
    // Only ordinal 1 exists in the group's language 1031: ordinal 2 is in 1033 and ordinal 3 is
    // absent.
    ASSERT_EQ(full.Icons().size(), 1u);
    EXPECT_EQ(full.Icons()[0]->Bytes(), "icon1");
    const auto& cut = dynamic_cast<TZRResourceImageIconGroupItem&>(image.Items()[3]);
    // 6 + 14 + 5 = 25 bytes hold one whole entry and part of a second, although the header says 3;
    // one icon is found.
    EXPECT_EQ(cut.Icons().size(), 1u);
}

struct BadFile {
    const char* what;
    std::string bytes;
    const char* error;  // nullptr: loads with itemCount items
    int itemCount;
};

class TZRResResourceImageBadFiles : public ::testing::TestWithParam<BadFile> {};

// A good file comes first, so each case shows whether the bad second file makes loading fail, with
// the message naming that file, or adds itemCount items after the good one.
TEST_P(TZRResResourceImageBadFiles, FailOrStopAsTheyShould) {
    ImageOnFiles files;
    files.Add(ResFileBuilder().Entry(uint16_t{10}, u"GOOD", 0, "good").Bytes());
    const std::string bad = files.Add(GetParam().bytes);
    if (GetParam().error) {
        EXPECT_EQ(testing::ErrorOf([&] { files.Load(); }), GetParam().error + (" " + bad)) << "the file is named";
    } else {
        auto image = files.Load();
        EXPECT_EQ(image.Items().Count(), 1 + GetParam().itemCount);
    }
}

// Keeps the first keep bytes of an empty leading header followed by one 10-byte form entry, so a
// cut can land in any part of that entry.
std::string Truncated(size_t keep) {
    return ResFileBuilder().Entry(uint16_t{10}, u"TFORM1", 0, "0123456789").Bytes().substr(0, keep);
}

// Changes only the byte at index 4 of the leading header that an empty builder writes.
std::string WithFifthByte(char byte) {
    std::string bytes = ResFileBuilder().Bytes();
    bytes[4] = byte;
    return bytes;
}

// The cut lengths follow the entry layout: 32 leading bytes, 8 size bytes, 4 type bytes, 16 name
// bytes, 16 fixed bytes, then the data. Cuts in the header or fixed fields stop reading without an
// error, while a cut inside the data, a huge data size or a broken form file raises one. A
// zero-filled 8-byte header ends the file, so the entry behind it is not read.
INSTANTIATE_TEST_SUITE_P(
    Cases, TZRResResourceImageBadFiles,
    ::testing::Values(
        BadFile{"fifth byte not 0x20", WithFifthByte('\x1F'), "Invalid resource file", 0},
        BadFile{"nonzero first size", "\x01" + ResFileBuilder().Bytes().substr(1), "Invalid resource file", 0},
        BadFile{"shorter than 32 bytes", std::string("\0\0\0\0\x20", 5), "Invalid resource file", 0},
        BadFile{"empty", "", "Invalid resource file", 0},
        BadFile{"text", "This is not a resource file.\r\n", "Invalid resource file", 0},
        BadFile{"header cut", Truncated(32 + 20), nullptr, 0},
        BadFile{"fixed fields cut", Truncated(32 + 8 + 4 + 16 + 8), nullptr, 0},
        BadFile{"data cut", Truncated(32 + 8 + 4 + 16 + 16 + 4), "Invalid resource file", 0},
        BadFile{"whole", Truncated(1000), nullptr, 1},
        BadFile{"header size 0 ends the file",
                ResFileBuilder().Bytes() + std::string(8, '\0') +
                    ResFileBuilder().Entry(uint16_t{10}, u"X", 0, "x").Bytes().substr(32),
                nullptr, 0},
        BadFile{"huge data size", ResFileBuilder().Bytes() + std::string("\xFF\xFF\xFF\x7F\x20\0\0\0", 8) +
                                      std::string(24, '\0'),
                "Invalid resource file", 0},
        BadFile{"form without size", std::string("\xFF\x0A\x00TFORM1\0\x30", 10), "Invalid resource file", 0},
        BadFile{"form data cut", ResFileBuilder::FormFile("TFORM1", "TPF0").substr(0, 17), "Invalid resource file", 0},
        BadFile{"form name runs to the end", std::string("\xFF\x0A\x00TFORM1", 9), "Invalid resource file", 0}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// Names longer than 255 UTF-16 units are cut to 255, both in a .res and in a form file, and
// reading goes on with the next entry.
TEST(TZRResResourceImage, LongNamesAreCutTo255Units) {
    ImageOnFiles files;
    // substr(32) drops the second builder's leading header so its entry follows the first one in
    // the same file.
    files.Add(ResFileBuilder().Entry(uint16_t{10}, std::u16string(300, u'N'), 0, "x").Bytes() +
              ResFileBuilder().Entry(uint16_t{10}, u"NEXT", 0, "y").Bytes().substr(32));
    files.Add(ResFileBuilder::FormFile(std::string(300, 'F'), "TPF0"));
    auto image = files.Load();
    ASSERT_EQ(image.Items().Count(), 3);
    EXPECT_EQ(image.Items()[0].Name(), std::u16string(255, u'N'));
    EXPECT_EQ(image.Items()[1].Name(), u"NEXT");
    EXPECT_EQ(image.Items()[2].Name(), std::u16string(255, u'F'));
}

// A missing file raises EFOpenError naming the path, on every attempt. Once an image has loaded,
// clearing its file names and calling Reload leaves the items as they were.
TEST(TZRResResourceImage, MissingFileRaisesOpenErrorAndLoadsOnce) {
    ImageOnFiles files;
    files.Add(ResFileBuilder().Entry(uint16_t{10}, u"A", 0, "a").Bytes());
    files.files.push_back(files.registry.Dir().File("missing.res"));
    EXPECT_THROW(files.Load(), EFOpenError);
    EXPECT_EQ(testing::ErrorOf([&] { files.Load(); }), "Cannot open file " + files.files.back());
    files.files.pop_back();
    auto image = files.Load();
    image.SetFileNames({});
    image.Reload();
    EXPECT_EQ(image.Items().Count(), 1) << "a loaded image does not load again";
}

}  // namespace
}  // namespace localizer
