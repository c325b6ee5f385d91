// Every form of the shared corpus: it parses, and reading it, writing it untranslated with
// WriteTranslatedForm and reading that output again gives an identical tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "env/Exception.h"
#include "model/forms/TModuleHelper.h"
#include "model/generation/WriteTranslatedForm.h"
#include "tests/model/forms/FormTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ScopedRegistry;

// The items of a tree in the order of its item paths, found without paths.
void AddLeaves(const TCHValue& value, std::vector<const TCHValue*>& leaves);

void AddLeaves(const TComponentHelper& component, std::vector<const TCHValue*>& leaves) {
    for (const auto& property : component.Properties) AddLeaves(*property, leaves);
    for (const auto& child : component.Children) AddLeaves(*child, leaves);
}

void AddLeaves(const TCHValue& value, std::vector<const TCHValue*>& leaves) {
    if (value.PropType == ptCollection) {
        for (const auto& item : value.CollectionItems) AddLeaves(*item, leaves);
    } else if (value.PropType == ptList) {
        for (const auto& element : value.Elements) AddLeaves(*element, leaves);
    } else {
        leaves.push_back(&value);
    }
}

TEST(FormCorpusTest, EveryFormRoundTrips) {
    const std::vector<std::string> forms = testing::CorpusForms();
    if (forms.empty()) GTEST_SKIP() << "corpus not found beside the repository (../shared/corpus)";
    ScopedRegistry registry;
    testing::TempDir dir;
    size_t text = 0, binary = 0;
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        // A copy, so the .TMP file can be written beside it.
        const std::string copy = dir.File("form.dfm");
        fs::copy_file(form, copy, fs::copy_options::overwrite_existing);
        const bool isBinary = testing::ReadFile(copy).substr(0, 3) == std::string("\xFF\x0A\x00", 3);
        if (form.find(testing::kDamagedForm) != std::string::npos) {
            try {
                TModuleHelper module(copy, nullptr, true);
                ADD_FAILURE() << "damaged form read";
            } catch (const Exception& e) {
                EXPECT_NE(e.Message().find("Error reading and parsing file(s) "), std::string::npos);
                EXPECT_NE(e.Message().find("Invalid property value"), std::string::npos) << e.Message();
            }
            continue;
        }
        std::unique_ptr<TModuleHelper> module;
        try {
            module = std::make_unique<TModuleHelper>(copy, nullptr, true);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message();
            continue;
        }
        EXPECT_TRUE(fs::exists(dir.File("form.TMP")));
        (isBinary ? binary : text)++;
        const std::string written = dir.File("out.dfm");
        fs::remove(dir.File("out.TMP"));  // the form text of the previous round's re-read form
        WriteTranslatedForm(*module->Root, written);
        EXPECT_FALSE(fs::exists(dir.File("out.TMP")));
        TModuleHelper again(written, nullptr, true);
        EXPECT_EQ(testing::FirstDifference(testing::Dump(*module->Root), testing::Dump(*again.Root)), "");
        std::vector<std::string> pathsA, pathsB;
        module->Root->ItemPaths(pathsA);
        again.Root->ItemPaths(pathsB);
        EXPECT_EQ(pathsA, pathsB);
        // Every item has a path of its own, also inside several inline frames of one class.
        std::set<std::string> unique;
        std::vector<const TCHValue*> leaves;
        AddLeaves(*module->Root, leaves);
        ASSERT_EQ(leaves.size(), pathsA.size());
        for (size_t i = 0; i < pathsA.size(); ++i) {
            EXPECT_TRUE(unique.insert(pathsA[i]).second) << pathsA[i] << " twice";
            EXPECT_EQ(module->Root->FindValue(pathsA[i]), leaves[i]) << pathsA[i] << " finds another item";
        }
        // Writing the re-read tree gives the same bytes again.
        EXPECT_EQ(TranslatedFormBytes(*again.Root), testing::ReadFile(written));
    }
    EXPECT_EQ(text, 128u);
    EXPECT_EQ(binary, 87u);
}

}  // namespace
}  // namespace localizer
