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

// $XDG_DATA_HOME/localizer/DB/ZRTrans.DB, else the same under ~/.local/share.
std::string DefaultDatabaseDirectory();
// The path of the alias, else the default directory.
std::string DatabaseDirectory();

}  // namespace localizer
