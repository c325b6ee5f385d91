/*
 * Reads and writes layout blobs and per-project places through the registry wrapper, using a new
 * registry object for each call.
 */
#include "ui/mainwindow/TWindowMemory.h"

#include <QCryptographicHash>

#include "env/TZRRegistry.h"
#include "env/TranslatorRegistry.h"

namespace localizer {
namespace {

std::string WorkbenchKey() { return std::string(kTranslatorKey) + "\\Workbench"; }

std::string ProjectKey(const std::string& projectFile) {
    // The subkey is the 40-character SHA-1 hex of the path bytes, so two spellings of one path get
    // different places.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(projectFile), QCryptographicHash::Sha1);
    return WorkbenchKey() + "\\Projects\\" + hash.toHex().toStdString();
}

}  // namespace

QByteArray TWindowMemory::Layout(const std::string& name) {
    TZRRegistry registry;
    // A missing key gives an empty array.
    if (!registry.OpenKeyReadOnly(WorkbenchKey())) return {};
    return QByteArray::fromBase64(QByteArray::fromStdString(registry.ReadStringDef(name, "")));
}

void TWindowMemory::SetLayout(const std::string& name, const QByteArray& state) {
    TZRRegistry registry;
    // If the key can neither be opened nor made, nothing is written.
    if (registry.OpenKey(WorkbenchKey(), true)) registry.WriteString(name, state.toBase64().toStdString());
}

TProjectPlace TWindowMemory::Place(const std::string& projectFile) {
    TZRRegistry registry;
    TProjectPlace place;
    // The stored File must equal the path exactly; otherwise the defaults come back: language -1,
    // no module, page 0.
    if (!registry.OpenKeyReadOnly(ProjectKey(projectFile)) || registry.ReadStringDef("File", "") != projectFile)
        return place;
    place.Language = registry.ReadIntegerDef("Language", -1);
    place.Module = registry.ReadStringDef("Module", "");
    place.Page = registry.ReadIntegerDef("Page", 0);
    return place;
}

void TWindowMemory::SetPlace(const std::string& projectFile, const TProjectPlace& place) {
    TZRRegistry registry;
    if (!registry.OpenKey(ProjectKey(projectFile), true)) return;
    // File is written so that Place can check it.
    registry.WriteString("File", projectFile);
    registry.WriteInteger("Language", place.Language);
    registry.WriteString("Module", place.Module);
    registry.WriteInteger("Page", place.Page);
}

}  // namespace localizer
