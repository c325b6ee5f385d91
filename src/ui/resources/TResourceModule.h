#pragma once
// A resource library the program takes its texts from: its own embedded image or a language
// library beside it, opened as a data file. Qt-free.
#include <memory>
#include <string>
#include <string_view>

namespace localizer {

class TComponentHelper;
class TExefile;

class TResourceModule {
public:
    // The image must outlive the module. Raises the PE reader's errors for a bad image.
    static std::unique_ptr<TResourceModule> FromImage(std::string_view image, std::string name);
    static std::unique_ptr<TResourceModule> FromFile(const std::string& fileName);
    ~TResourceModule();

    const std::string& Name() const { return name_; }
    // The form definition of a class (resource RT_RCDATA named by the class name in upper case);
    // null when the module has none. Raises the form reader's error for a damaged one.
    std::unique_ptr<TComponentHelper> FormDefinition(std::string_view className) const;
    // The string with that identifier; empty when there is none.
    std::u16string LoadString(int identifier) const;
    // The version resource (type 16, name 1); empty when there is none.
    std::string_view VersionResource() const;
    // The code page of the module's form texts: the first one its version resource names, else 1252.
    unsigned CodePage() const { return codePage_; }

private:
    TResourceModule(std::unique_ptr<TExefile> file, std::string name);
    std::string_view FindData(int type, std::string_view name) const;

    std::unique_ptr<TExefile> file_;
    std::string name_;
    unsigned codePage_ = 1252;
};

// The program's own resource image, embedded at build time.
std::string_view EmbeddedResourceImage();

}  // namespace localizer
