#pragma once
// The internal compiler: builds a translation library from a generated library source by linking
// the resource files it names into a copy of the template library.
#include <functional>
#include <string>

#include "env/Exception.h"

namespace localizer {

// A library the compiler could not build; the message is the report's last line.
LOCALIZER_DECLARE_ERROR(ECompilerError, Exception);

// One line of the compiler's report.
using TCompilerMessageEvent = std::function<void(const std::string& Text)>;

// Reads the {$R} and {$E} directives of SourceFile, links the named resource files into a copy of
// TemplateFileName and writes it to OutputDir as the source's name with the directive's extension
// (DLL without one), then test-loads it. Reports every step through OnMessage (which may be
// empty), a missing resource file as "Error: File %s not found" before going on to the next.
// Raises ECompilerError when the library was not written and test-loaded: "Errors found" after
// missing files, else "Error: " and the error's message.
void CompileLibrary(const std::string& SourceFile, const std::string& OutputDir, const TCompilerMessageEvent& OnMessage);

// "QX00LTPL.DLL" in the directory of the running program file.
std::string TemplateFileName();

}  // namespace localizer
