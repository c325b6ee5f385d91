#include "memory/TPostgresConnection.h"
#include "memory/TSqliteConnection.h"
#include "memory/TStoreConnection.h"

namespace localizer {

std::unique_ptr<TStoreConnection> OpenStoreConnection(const std::string& location) {
    if (IsServerConnection(location)) return std::make_unique<TPostgresConnection>(location);
    return std::make_unique<TSqliteConnection>(location);
}

}  // namespace localizer
