/*
 * The texts shown to the user while a language library is generated and built; Format fills their
 * %s and %d placeholders in order from the arguments each caller passes.
 */
#pragma once
// User-facing texts of generation and library build.
namespace localizer {

inline constexpr const char* SGeneratingTranslation = "Generating Translation...";
inline constexpr const char* SCompiling = "Compiling...";
inline constexpr const char* SErrorCreatingLibrary = "Error creating library";
inline constexpr const char* SCompileError = "Internal Error: Compile Error - WaitForSingleObject returned %s";
inline constexpr const char* STimeOut = "Time Out";
inline constexpr const char* SErrorCreatingProcess = "Error creating process %s. Error Code %d";
inline constexpr const char* SErrorReadingPipe = "Error #%d reading pipe";
// CutToSlot fills this with the string's name, its identifier, its length in UTF-16 units and the
// slot limit.
inline constexpr const char* SResourceStringCut =
    "Resource string %s (%d) has %d characters; the library holds only the first %d";
inline constexpr const char* SFormNotLoaded = "The form of module %s is not loaded";

}  // namespace localizer
