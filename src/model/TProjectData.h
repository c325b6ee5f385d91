#pragma once
// The project model: one object per open project.
#include <functional>
#include <string>

namespace localizer {

class TProjectData {
public:
    using MessageEvent = std::function<void(TProjectData& sender, const std::string& text)>;

    // Opens a project source (.dpr, .dpk) or a compiled module (.exe, .dll, .bpl, .dpl).
    // A failed open leaves the project empty and passes the error on.
    void Open(const std::string& fileName, bool strict);
    void Clear();

    const std::string& FileName() const { return fileName_; }
    void DoMessage(const std::string& text);

    MessageEvent OnMessage;

private:
    std::string fileName_;
};

}  // namespace localizer
