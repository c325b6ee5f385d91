#pragma once
// What the main window remembers between sessions, in the settings store under the tool's key:
// its geometry, splitters and grid columns ("Workbench"), and per project the language, form and
// page last worked on ("Workbench\Projects\<hash of the project file>").
#include <string>

#include <QByteArray>

namespace localizer {

struct TProjectPlace {
    int Language = -1;
    std::string Module;
    int Page = 0;
};

class TWindowMemory {
public:
    // A layout value (base64 in the store); empty when none was kept.
    static QByteArray Layout(const std::string& name);
    static void SetLayout(const std::string& name, const QByteArray& state);

    static TProjectPlace Place(const std::string& projectFile);
    static void SetPlace(const std::string& projectFile, const TProjectPlace& place);
};

}  // namespace localizer
