#pragma once
// A resource image loaded from compiled resource files: the 32-bit .res format and the 16-bit
// single-resource form of binary form files.
#include <string>
#include <string_view>
#include <vector>

#include "env/Exception.h"
#include "restools/TZRCustomResourceImage.h"

namespace localizer {

// A file in neither form, or one whose data runs past its end.
LOCALIZER_DECLARE_ERROR(EInvalidResourceFile, Exception);
inline constexpr const char* SInvalidResourceFile = "Invalid resource file";

class TZRResResourceImage : public TZRCustomResourceImage {
public:
    // Loads every file, in list order, before it returns. Raises EInvalidResourceFile "Invalid
    // resource file <name>" for a file that is not a resource file (also an empty or too short
    // one), EFOpenError for one that cannot be opened.
    explicit TZRResResourceImage(std::vector<std::string> fileNames);

    void LoadFiles() override;
    // Appends the resources of one file's bytes to Items. Raises EInvalidResourceFile "Invalid
    // resource file".
    void LoadResourceFile(std::string_view bytes);

private:
    void Load32Bit(std::string_view bytes);
    void Load16Bit(std::string_view bytes);
    void AddItem(std::u16string type, std::u16string name, std::u16string language, std::string_view data);
};

}  // namespace localizer
