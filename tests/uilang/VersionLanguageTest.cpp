/*
 * Builds version resources byte by byte and checks that the language readers take the first
 * language of the Translation entry. The readers are tested on raw resource bytes, a library file,
 * a loaded module and the program itself, and every missing or unreadable resource must raise the
 * same message. Block nests child blocks, VersionInfo wraps them in a VarFileInfo block under the
 * root, and ProgramResource supplies the bytes the program reports as its own version resource.
 */
#include "uilang/VersionLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "env/Exception.h"
#include "env/ProgramPath.h"

namespace localizer {

namespace {

// Version resource blocks start on four-byte boundaries, so zero bytes are added before each value
// and each child.
void Pad(std::string& bytes) {
    while (bytes.size() % 4 != 0) bytes.push_back('\0');
}

// Writes a 16-bit value low byte first.
void PutWord(std::string& bytes, size_t offset, size_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// One block of a version resource: length, value length, type 0 (binary), key, value, children.
std::string Block(const std::string& key, const std::string& value, const std::vector<std::string>& children = {}) {
    // The six header bytes stay zero until the final size is known, which is why the two length
    // words are written last.
    std::string bytes(6, '\0');
    // Each key character becomes a UTF-16 unit with a zero high byte, followed by a two-byte
    // terminator, so keys are expected to be ASCII.
    for (char c : key) bytes += std::string{c, '\0'};
    bytes += std::string(2, '\0');
    Pad(bytes);
    bytes += value;
    for (const std::string& child : children) {
        Pad(bytes);
        bytes += child;
    }
    PutWord(bytes, 0, bytes.size());
    PutWord(bytes, 2, value.size());
    return bytes;
}

std::string VersionInfo(const std::vector<std::string>& vars) {
    std::string fixed(52, '\0');
    fixed.replace(0, 4, "\xBD\x04\xEF\xFE");  // VS_FIXEDFILEINFO signature
    return Block("VS_VERSION_INFO", fixed, {Block("VarFileInfo", "", vars)});
}

const std::string& ProgramResource() {
    // Built once on first use. As a function-local static, the string outlives every string_view
    // that ProgramVersionResource returns.
    static const std::string data = VersionInfo({Block("Translation", std::string("\x0C\x04\xE4\x04", 4))});
    return data;
}

void ExpectNoVersionInfo(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The module does not contain a version info resource");
    }
}

TEST(VersionLanguage, IsTheFirstLanguageOfTheTranslationEntry) {
    const std::string twoLanguages = VersionInfo({Block("Translation", std::string("\x07\x04\xE4\x04\x09\x04\xB0\x04", 8))});
    EXPECT_EQ(VersionLanguage(twoLanguages), 0x0407u);
    const std::string afterAnotherVar = VersionInfo({Block("Other", "xxxx"), Block("Translation", "\x19\x04\xE3\x04")});
    EXPECT_EQ(VersionLanguage(afterAnotherVar), 0x0419u);
}

TEST(VersionLanguage, RaisesWithoutATranslationEntry) {
    ExpectNoVersionInfo([] { VersionLanguage(VersionInfo({Block("Other", "xxxx")})); });
    ExpectNoVersionInfo([] { VersionLanguage(VersionInfo({Block("Translation", "")})); });
    ExpectNoVersionInfo([] { VersionLanguage(""); });
    ExpectNoVersionInfo([] { VersionLanguage(std::string(64, '\xFF')); });
}

TEST(FileVersionLanguage, ReadsTheVersionResourceOfALibrary) {
    EXPECT_EQ(FileVersionLanguage(LOCALIZER_TEST_DATA "/lang0407.dll"), 0x0407u);
    EXPECT_EQ(FileVersionLanguage(LOCALIZER_TEST_DATA "/lang0401.dll"), 0x0401u);
    ExpectNoVersionInfo([] { FileVersionLanguage(LOCALIZER_TEST_DATA "/README.md"); });
    ExpectNoVersionInfo([] { FileVersionLanguage(LOCALIZER_TEST_DATA "/missing.dll"); });
}

TEST(ModuleVersionLanguage, ReadsTheModulesVersionResource) {
    EXPECT_EQ(ModuleVersionLanguage(LoadedModule{ProgramResource()}), 0x040Cu);
    ExpectNoVersionInfo([] { ModuleVersionLanguage(LoadedModule{}); });
}

TEST(CurrentResourceLanguage, IsTheLanguageOfTheProgramsOwnResources) {
    EXPECT_EQ(ProgramModule().versionResource, ProgramResource());
    EXPECT_EQ(CurrentResourceLanguage(), 0x040Cu);
}

}  // namespace

// This test program embeds a version resource in French, as programs embed theirs at build time.
std::string_view ProgramVersionResource() { return ProgramResource(); }

}  // namespace localizer
