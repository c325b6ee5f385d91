#pragma once
// The key/value settings table tblIni on a connection of its own ("___Settings"), whose
// transaction the configuration dialog spans over its session.
#include <cstdint>
#include <string>

#include "env/TextUtils.h"
#include "memory/TZRDatabase.h"
#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;

class TdatSettings {
public:
    explicit TdatSettings(TdatCommon& common);
    TdatSettings(const TdatSettings&) = delete;
    TdatSettings& operator=(const TdatSettings&) = delete;

    // The stored text of the key (compared ignoring case), or the default as given.
    Variant ReadValue(const std::string& key, const Variant& defaultValue);
    // The stored number; the default when the key is missing or its text is no number.
    int32_t ReadInteger(const std::string& key, int32_t defaultValue);
    std::string ReadString(const std::string& key, const std::string& defaultValue);
    // Stores the value as text (numbers in decimal) under the key as given. An error cancels
    // the pending row and reaches the caller.
    void WriteValue(const std::string& key, const Variant& value);

    // Starts a transaction unless one is open; CommitEdit and CancelEdit end the open one.
    void StartEdit();
    void CommitEdit();
    void CancelEdit();

    void BeforeLanguageReload();
    void AfterLanguageReload();

private:
    void OpenTable();

    TZRDatabase database_;
    TZRTable tblIni_;
};

}  // namespace localizer
