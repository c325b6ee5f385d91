/*
 * Resolves the database's location from $LOCALIZER_DATABASE first, then the settings store's
 * server connection, then the alias path, then a directory under the XDG data home. It also reads
 * and writes those settings under keys below kTranslatorKey. Reads never fail: a missing key or
 * any exception gives empty text, which callers take as not set.
 */
#include "memory/DatabaseLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "env/TRegistry.h"
#include "env/FileNames.h"
#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"
#include "memory/EDatabaseError.h"
#include "memory/TPostgresConnection.h"

namespace localizer {

const char* const kDatabaseAlias = "VorlaneTranslator";
const char* const kDatabaseDirectoryName = "ZRTrans.DB";
const char* const kDatabaseFileName = "ZRTrans.sqlite";

namespace {

constexpr size_t kMaxAliasPath = 255;

std::string AliasKey(const std::string& alias) { return std::string(kTranslatorKey) + "\\Database\\Aliases\\" + alias; }

std::string DatabaseKey() { return std::string(kTranslatorKey) + "\\Database"; }

std::string ParadoxInitKey() { return std::string(kTranslatorKey) + "\\Database\\Drivers\\PARADOX\\INIT"; }

// Any std::exception and a key that cannot be opened both yield empty text, so an error reads like
// an unset value.
std::string ReadSetting(const std::string& key, const std::string& name) {
    try {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(key)) return {};
        return registry.ReadString(name);
    } catch (const std::exception&) {
        return {};
    }
}

void WriteSetting(const std::string& key, const std::string& name, const std::string& value) {
    TRegistry registry;
    // Writes, unlike reads, report a key that cannot be opened as ERegistryException.
    if (!registry.OpenKey(key, true)) throw ERegistryException("Failed to set data for '" + name + "'");
    registry.WriteString(name, value);
}

std::string HomeDirectory() {
    // An empty HOME counts as unset; without HOME or a passwd entry, the fallback is /tmp.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

}  // namespace

std::string ReadAliasPath(const std::string& alias) {
    std::string path = ReadSetting(AliasKey(alias), "PATH");
    // A longer path is cut to its first 255 characters, not rejected.
    if (path.size() > kMaxAliasPath) path.resize(kMaxAliasPath);
    return path;
}

std::string ReadNetDir() { return ReadSetting(ParadoxInitKey(), "NET DIR"); }

void WriteAlias(const std::string& alias, const std::string& path) { WriteSetting(AliasKey(alias), "PATH", path); }

void WriteNetDir(const std::string& directory) { WriteSetting(ParadoxInitKey(), "NET DIR", directory); }

std::string ReadDatabaseConnection() { return ReadSetting(DatabaseKey(), "Connection"); }

void WriteDatabaseConnection(const std::string& connection) {
    // An empty connection skips the libpq check so the setting can be cleared; the password test
    // follows the syntax check.
    if (!connection.empty()) CheckConnectionString(connection);
    if (ConnectionHasPassword(connection))
        throw EDatabaseError(
            "The connection names a password; keep it in the PostgreSQL password file (~/.pgpass) or in "
            "PGPASSWORD instead.");
    WriteSetting(DatabaseKey(), "Connection", connection);
}

std::string DefaultDatabaseDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset. With HOME /home/u and no XDG_DATA_HOME, the result
    // is /home/u/.local/share/localizer/DB/ZRTrans.DB.
    const std::string base = dataHome && *dataHome ? dataHome : JoinPath(HomeDirectory(), ".local/share");
    return JoinPath(JoinPath(base, "localizer/DB"), kDatabaseDirectoryName);
}

std::string DatabaseDirectory() {
    const std::string path = ReadAliasPath(kDatabaseAlias);
    return path.empty() ? DefaultDatabaseDirectory() : path;
}

}  // namespace localizer

namespace localizer {

bool DatabaseConfigured() {
    const char* overridden = std::getenv("LOCALIZER_DATABASE");
    return (overridden && *overridden) || !ReadAliasPath(kDatabaseAlias).empty() || !ReadDatabaseConnection().empty();
}

std::string DatabaseLocation() {
    // A non-empty $LOCALIZER_DATABASE takes precedence over both settings, so it can point one run
    // elsewhere without changing them.
    if (const char* overridden = std::getenv("LOCALIZER_DATABASE"); overridden && *overridden) return overridden;
    const std::string connection = ReadDatabaseConnection();
    return connection.empty() ? DatabaseDirectory() : connection;
}

std::string StoreLocationOf(const std::string& location) {
    // For directory /data/db the store is /data/db/ZRTrans.sqlite; a server connection string is
    // returned unchanged.
    return IsServerConnection(location) ? location : JoinPath(location, kDatabaseFileName);
}

}  // namespace localizer
