#pragma once
// Where the shared database lies. The settings store keeps what the database engine's
// configuration held: the path of the alias and the network control directory ("NET DIR").
#include <string>

namespace localizer {

extern const char* const kDatabaseAlias;          // "VorlaneTranslator"
extern const char* const kDatabaseDirectoryName;  // "ZRTrans.DB"
extern const char* const kDatabaseFileName;       // the store's file in the database directory

// The path of an alias, at most 255 characters; empty when there is none or on any error.
std::string ReadAliasPath(const std::string& alias);
// Empty when none is set.
std::string ReadNetDir();
void WriteAlias(const std::string& alias, const std::string& path);
void WriteNetDir(const std::string& directory);

// The database server the settings name (a libpq connection string), empty for none.
std::string ReadDatabaseConnection();
// Stores the server connection (empty: the local directory again). Raises EDatabaseError
// "The connection names a password; keep it in the PostgreSQL password file (~/.pgpass) or in
// PGPASSWORD instead." for a connection string that holds one, so none is written in clear, and
// EDBEngineError "Invalid database connection: %s" for one libpq cannot read (which may hide one).
void WriteDatabaseConnection(const std::string& connection);

// $XDG_DATA_HOME/localizer/DB/ZRTrans.DB, else the same under ~/.local/share.
std::string DefaultDatabaseDirectory();
// The path of the alias, else the default directory.
std::string DatabaseDirectory();
// Whether the programs know where the database is: an alias path, a server connection in the
// settings, or $LOCALIZER_DATABASE.
bool DatabaseConfigured();
// Where the programs find the database: $LOCALIZER_DATABASE (a server connection or a
// directory) when set, else the server connection of the settings, else DatabaseDirectory().
std::string DatabaseLocation();
// The store of a database location: the server connection itself, or the database file in the
// directory.
std::string StoreLocationOf(const std::string& location);

}  // namespace localizer
