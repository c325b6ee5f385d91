// Merges arbitrary text as an exchange file into a small project (one form, two resource strings),
// answering the questions from the first input byte. Only Exception may come out. Whatever was
// merged is then written as an exchange file and read back: that asks nothing and gives every
// form item its translation again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "env/Exception.h"
#include "model/exchange/ExchangeFileEncoding.h"
#include "model/exchange/ExchangeFileReader.h"
#include "model/exchange/ExchangeFileWriter.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

using namespace localizer;
using localizer::fuzz::Check;

namespace {

constexpr LangID kGerman = 0x0407;

const char* const kForm =
    "object MainForm: TMainForm\r\n"
    "  Caption = 'Main | \"window\"'\r\n"
    "  Width = 300\r\n"
    "  Align = alClient\r\n"
    "  object Box: TListBox\r\n"
    "    Items.Strings = (\r\n"
    "      'One'\r\n"
    "      'Two')\r\n"
    "  end\r\n"
    "  object Grid: TDBGrid\r\n"
    "    Columns = <\r\n"
    "      item\r\n"
    "        Title.Caption = 'A'#13#10'B'\r\n"
    "      end>\r\n"
    "  end\r\n"
    "end\r\n";

const char* const kDrc =
    "#define Main_SHello 65500\r\n"
    "#define Main_SBye 65501\r\n"
    "STRINGTABLE\r\n"
    "BEGIN\r\n"
    "\tMain_SHello,\t\"Hello\"\r\n"
    "\tMain_SBye,\t\"Bye\\r\\n\"\r\n"
    "END\r\n";

std::unique_ptr<TProjectData> project;

void WriteText(const std::string& fileName, const char* text) {
    std::ofstream out(fileName, std::ios::binary);
    out << text;
    if (!out) std::abort();
}

TComponentHelper& Root() { return *project->Modules().at(0).Module->Root; }

// Back to the state after opening, with one protected item and one protected string.
void ResetProject() {
    Root().ResetAll();
    Root().FindValue("Box.Items.Strings[1]")->SetState(tsProtected);
    for (size_t i = 0; i < project->ResourceStrings.Count(); ++i) project->ResourceStrings.Item(i).Reset();
    project->ResourceStrings.Item(0).SetState(tsProtected);
}

// Each question takes the next two bits of the seed.
class SeededQuestions : public TExchangeQuestions {
public:
    explicit SeededQuestions(uint8_t seed) : seed_(seed) {}
    TModalResult Warning(const std::string&) override {
        return Next() & 1 ? TModalResult::mrCancel : TModalResult::mrOk;
    }
    TModalResult Confirmation(const std::string&) override {
        const TModalResult answers[] = {TModalResult::mrYes, TModalResult::mrNo, TModalResult::mrCancel,
                                        TModalResult::mrAll};
        return answers[Next()];
    }

private:
    unsigned Next() {
        const unsigned bits = (seed_ >> (2 * (count_ % 4))) & 3;
        ++count_;
        return bits;
    }
    uint8_t seed_;
    unsigned count_ = 0;
};

class NoQuestions : public TExchangeQuestions {
public:
    TModalResult Warning(const std::string&) override { __builtin_trap(); }
    TModalResult Confirmation(const std::string&) override { __builtin_trap(); }
};

std::vector<std::string> FormTranslations() {
    std::vector<std::string> paths, translations;
    Root().ItemPaths(paths);
    for (const std::string& path : paths) translations.push_back(Root().FindValue(path)->Translation());
    return translations;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    const std::string directory = fuzz::PrivateDirectory(std::filesystem::temp_directory_path(), "localizer-fuzz-xchg");
    WriteText(directory + "/Trans.dpr", "program Trans;\r\nuses\r\n  Main in 'Main.pas' {MainForm};\r\nbegin\r\nend.\r\n");
    WriteText(directory + "/Main.dfm", kForm);
    WriteText(directory + "/Trans.drc", kDrc);
    // Opening makes the project's directory current; libFuzzer's corpus paths are relative to the old one.
    const std::filesystem::path current = std::filesystem::current_path();
    project = std::make_unique<TProjectData>();
    project->Open(directory + "/Trans.dpr", true);
    std::filesystem::current_path(current);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ResetProject();
    SeededQuestions questions(data[0]);
    try {
        MergeExchangeText(*project, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), kGerman,
                          questions);
    } catch (const Exception&) {
        return 0;
    }
    TExchangeWriteOptions options;
    options.PropertyClasses = kStringProperties | kNumericProperties | kSymbolProperties;
    options.UseCEsc = (data[0] & 0x80) != 0;
    const std::string written = ExchangeFileText(*project, kGerman, options);
    // 8-bit text that happens to be well-formed UTF-8 reads as UTF-8: no round trip to check.
    if (IsUtf8ExchangeText(written)) return 0;
    const std::vector<std::string> merged = FormTranslations();
    NoQuestions none;
    MergeExchangeText(*project, written, kGerman, none);
    Check(FormTranslations() == merged);
    return 0;
}
