// Feeds arbitrary bytes to the XLIFF reader, alone and merged into a small project's language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/XliffDocumentReader.h"
#include "interchange/XliffReader.h"
#include "model/exchange/ExchangeQuestions.h"
#include "model/project/TProjectData.h"

using namespace localizer;

namespace {

// OK to warnings, Yes to confirmations: every unit goes as far as it can.
class AcceptingQuestions : public TExchangeQuestions {
public:
    TModalResult Warning(const std::string&) override { return TModalResult::mrOk; }
    TModalResult Confirmation(const std::string&) override { return TModalResult::mrYes; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        for (const TXliffFile& file : ReadXliffDocument(bytes, "fuzz.xlf"))
            for (const TXliffUnit& unit : file.Units) fuzz::Check(!unit.Id.empty());
    } catch (const EInterchangeError&) {
    }
    TProjectData project;
    AcceptingQuestions questions;
    try {
        MergeXliffText(project, bytes, "fuzz.xlf", 0x0407, questions);
    } catch (const EInterchangeError&) {
    }
    return 0;
}
