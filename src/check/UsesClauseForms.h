#pragma once
// The entries of a program's uses clause that name a form: "Unit1 in 'Unit1.pas' {Form1}" (a data
// module is written "{DataModule1: TDataModule}").
#include <string>
#include <vector>

namespace localizer {

struct TUsesFormEntry {
    std::string UnitName;
    std::string UnitFile;  // as written in the source
    std::string FormName;
};

// Reads the first uses clause outside comments, as the project's scanning does; the reading ends
// where that of the scanning ends (a comment or anything but a name where an entry should start).
// Raises the tokenizer's errors.
std::vector<TUsesFormEntry> UsesClauseForms(const std::string& projectFileName);

}  // namespace localizer
