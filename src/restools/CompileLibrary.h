#pragma once
// The internal compiler: builds a translation library from a generated library source by linking
// the resource files it names into a copy of the template library.
#include <functional>
#include <string>

namespace localizer {

// One line of the compiler's report, with the Sender given to CompileLibrary.
using TCompilerMessageEvent = std::function<void(void* Sender, const std::string& Text)>;

// Reads the {$R} and {$E} directives of SourceFile, links the named resource files into a copy of
// TemplateFileName and writes it to OutputDir as the source's name with the directive's extension
// (DLL without one), then test-loads it. Reports every step through OnMessage (which may be empty);
// returns true when the library was written and test-loaded. Errors of the tool are reported as
// "Error: " lines, not raised.
bool CompileLibrary(const std::string& SourceFile, const std::string& OutputDir, const TCompilerMessageEvent& OnMessage,
                    void* Sender);

// "QX00LTPL.DLL" in the directory of the running program file.
std::string TemplateFileName();

}  // namespace localizer
