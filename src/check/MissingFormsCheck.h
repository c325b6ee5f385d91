#pragma once
// Forms that a program's uses clause names but whose form file does not exist. Opening the project
// leaves such a form out without a word, so the library would lack it and the program could not
// load that form with the library.
namespace localizer {

class TCheckReport;
class TProjectData;

// Only program sources (.dpr) have a uses clause to read; other projects pass.
void CheckMissingForms(const TProjectData& project, TCheckReport& report);

}  // namespace localizer
