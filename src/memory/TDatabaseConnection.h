#pragma once
// A connection to the shared database: its tables and the translation memory's queries.
#include <memory>
#include <string>

#include "memory/TMemoryQueries.h"
#include "memory/TStoreConnection.h"

namespace localizer {

class TDatabaseConnection : public TStoreConnection, public TMemoryQueries {};

// Opens the store at a location: a database server's connection string (see
// IsServerConnection) or the file name of an SQLite database.
std::unique_ptr<TDatabaseConnection> OpenStoreConnection(const std::string& location);

}  // namespace localizer
