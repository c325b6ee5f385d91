// Every .res file of the corpus, linked by our compiler and by binutils, read back by pefile.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "PeerTools.h"
#include "env/CodePage.h"
#include "restools/CompileLibrary.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/TZRResResourceImage.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// Gathers .res and .r32 files, matching the extension without regard to case, under shared/corpus
// beside the source directory's parent. The list is sorted so that each index names the same file
// on every run.
std::vector<std::filesystem::path> CorpusResourceFiles() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path corpus = std::filesystem::path(LOCALIZER_SOURCE_DIR).parent_path() / "shared" / "corpus";
    std::error_code error;
    // The error_code overloads make a missing corpus end the loop with no files instead of
    // throwing, and the test then skips.
    for (auto it = std::filesystem::recursive_directory_iterator(corpus, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string extension = it->path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (it->is_regular_file() && (extension == ".res" || extension == ".r32")) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(CorpusRes, LinksLikeBinutils) {
    const auto files = CorpusResourceFiles();
    if (files.empty()) GTEST_SKIP() << "the corpus (../shared/corpus beside the source tree) is absent";
    if (!testing::HaveBinutils() || !testing::HavePefile()) GTEST_SKIP() << "needs binutils-mingw-w64-i686 and python3-pefile";
    testing::ScopedRegistry registry;
    const auto file = [&](const std::string& name) { return registry.Dir().File(name); };
    std::vector<std::string> libraries;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string res = file("r" + std::to_string(i) + ".res");
        std::filesystem::copy_file(files[i], res);
        // A bare source with no $E directive, so the output is L<i>.DLL beside it.
        testing::WriteFile(file("L" + std::to_string(i) + ".dpr"), "library L;\r\n{$R '" + res + "'}\r\nend.\r\n");
        std::vector<std::string> lines;
        ASSERT_NO_THROW(CompileLibrary(file("L" + std::to_string(i) + ".dpr"), registry.Dir().Path().string(),
                                       [&](const std::string& text) { lines.push_back(text); }))
            << files[i] << "\n" << ::testing::PrintToString(lines);
        const std::string binutils = file("B" + std::to_string(i) + ".dll");
        // windres turns the .res into a COFF object and ld links it as a DLL with entry point 0,
        // giving the reference library.
        ASSERT_EQ(testing::RunCommand("i686-w64-mingw32-windres -J res -O coff " + testing::ShellQuote(res) + " -o " +
                                      testing::ShellQuote(binutils + ".o") + " && i686-w64-mingw32-ld -shared -e 0 -o " +
                                      testing::ShellQuote(binutils) + " " + testing::ShellQuote(binutils + ".o")),
                  0)
            << files[i];
        EXPECT_EQ(LoadLibraryAsDataFile(binutils), 0u) << files[i];
        // Each pair goes in as ours then theirs, so dumps[2 * i] and dumps[2 * i + 1] belong to
        // file i.
        libraries.push_back(file("L" + std::to_string(i) + ".DLL"));
        libraries.push_back(binutils);
    }
    // windres rewrites icon and cursor group directories and version resources in its own form;
    // those are compared with the bytes of the .res file instead.
    const auto dumps = testing::PefileDumps(libraries);
    size_t resources = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& ours = dumps[2 * i].resources;
        const auto& theirs = dumps[2 * i + 1].resources;
        ASSERT_EQ(ours.size(), theirs.size()) << files[i];
        // The copied .res read back directly gives the bytes to expect where the two toolchains
        // differ.
        const TZRResResourceImage image({file("r" + std::to_string(i) + ".res")});
        for (size_t r = 0; r < ours.size(); ++r) {
            EXPECT_EQ(std::tie(ours[r].type, ours[r].name, ours[r].language),
                      std::tie(theirs[r].type, theirs[r].name, theirs[r].language))
                << files[i];
            // For types 12, 14 and 16 only our data is checked, against the item found by type,
            // name and language as decimal text.
            if (ours[r].type == "12" || ours[r].type == "14" || ours[r].type == "16") {
                const auto* item = image.Items().Find(AnsiToWide(0, ours[r].type), AnsiToWide(0, ours[r].name),
                                                      AnsiToWide(0, std::to_string(ours[r].language)));
                ASSERT_TRUE(item) << files[i];
                EXPECT_EQ(ours[r].data, item->Bytes()) << files[i];
            } else {
                EXPECT_EQ(ours[r], theirs[r]) << files[i];
            }
        }
        resources += ours.size();
    }
    // The total must exceed the file count, so the comparison did not pass over empty dumps.
    EXPECT_GT(resources, files.size());
}

}  // namespace
}  // namespace localizer
