/*
 * Chooses the store by location: a location that IsServerConnection accepts opens a
 * TPostgresConnection, and any other opens a TSqliteConnection.
 */
#include "memory/TDatabaseConnection.h"
#include "memory/TPostgresConnection.h"
#include "memory/TSqliteConnection.h"

namespace localizer {

std::unique_ptr<TDatabaseConnection> OpenStoreConnection(const std::string& location) {
    if (IsServerConnection(location)) return std::make_unique<TPostgresConnection>(location);
    return std::make_unique<TSqliteConnection>(location);
}

}  // namespace localizer
