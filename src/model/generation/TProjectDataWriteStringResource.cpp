/*
 * Writes the project's resource strings as a string-table resource file. CollectBlocks converts
 * each string to UTF-16 through the language's ANSI code page and sorts it into blocks of 16 by
 * identifier. WriteBlock then emits one string entry per block, in ascending block order. The file
 * starts with an empty entry and is replaced as a whole.
 */
#include <array>
#include <map>

#include "env/Application.h"
#include "env/AtomicFile.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "model/forms/FormModelTypes.h"
#include "model/generation/GenerationMessages.h"
#include "model/project/TProjectData.h"
#include "env/TSymbolFileStream.h"
#include "model/translations/TranslationFileMessages.h"
#include "restools/ResFileWriter.h"
#include "restools/ResourceTypes.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

constexpr int32_t kLastIdentifier = 65535;
constexpr size_t kSlotsPerBlock = 16;
// A slot's length is a 16-bit count of UTF-16 units.
constexpr size_t kMaxSlotUnits = 0xFFFF;

using StringBlock = std::array<std::u16string, kSlotsPerBlock>;

// A text longer than a slot holds keeps what fits, and the user is told.
void CutToSlot(TProjectData& project, const TResourceStrListItem& item, std::u16string& text) {
    project.Warn(Format(SResourceStringCut, {item.Name(), item.Identifier(), text.size(), kMaxSlotUnits}));
    text.resize(kMaxSlotUnits);
}

// The strings by block number, ascending; identifiers outside 1 to 65535 have no block.
std::map<uint16_t, StringBlock> CollectBlocks(TProjectData& project, unsigned codePage) {
    const TResourceStringsHelper& strings = project.ResourceStrings;
    std::map<uint16_t, StringBlock> blocks;
    for (size_t i = 0; i < strings.Count(); ++i) {
        const TResourceStrListItem& item = strings.Item(i);
        const int32_t id = item.Identifier();
        if (id <= 0 || id > kLastIdentifier) continue;
        std::u16string text = AnsiToWide(codePage, item.EffectiveText());
        if (text.size() > kMaxSlotUnits) CutToSlot(project, item, text);
        // Identifier 100 lands in block 6, slot 4, since 100 = 6 * 16 + 4. Slots that no string
        // fills stay empty and are written with length 0.
        blocks[static_cast<uint16_t>(id / kSlotsPerBlock)][id % kSlotsPerBlock] = std::move(text);
    }
    return blocks;
}

void WriteBlock(ResFileWriter& out, uint16_t block, const StringBlock& slots) {
    const size_t entry =
        out.EntryHeader(0, TResId::Of(kRtString), TResId::Of(static_cast<uint16_t>(block + 1)), 0, 0);
    const size_t data = out.Size();
    for (const std::u16string& text : slots) {
        out.Word(static_cast<uint16_t>(text.size()));
        for (char16_t unit : text) out.Word(unit);
    }
    // The entry's data size is known only after all 16 slots are written, so it is patched into
    // the header afterwards.
    out.PatchDWord(entry, static_cast<uint32_t>(out.Size() - data));
    out.Pad();
}

}  // namespace

void TProjectData::WriteStringResource(const std::string& fileName, LangID id) {
    HintScope hint(Format(SWritingTranslationFile, {ExtractFileName(fileName)}));
    ResFileWriter out;
    out.EmptyEntry();
    for (const auto& [block, slots] : CollectBlocks(*this, LanguageAnsiCodePage(id)))
        WriteBlock(out, block, slots);
    WriteFileAtomically(ModelFilePath(fileName), out.Bytes());
}

}  // namespace localizer
