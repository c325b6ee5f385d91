/*
 * Stores settings as Path/Data text rows in tblIni on the "___Settings" connection, so the
 * transaction that StartEdit opens covers only settings. ReadValue returns the stored text or the
 * default unchanged. ReadInteger and ReadString convert that result. WriteValue updates the key's
 * row or appends one inside a unit of work. The language reload pair closes and reopens the
 * connection.
 */
#include "memory/TdatSettings.h"

#include "env/Format.h"
#include "env/StrToInt.h"
#include "memory/DatabaseTables.h"
#include "memory/TdatCommon.h"

namespace localizer {
namespace {

std::string VariantText(const Variant& value) {
    // Integers are written in decimal; doubles use %g, so 0.5 gives "0.5" and 1e20 gives "1e+20".
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return Format("%g", {*real});
    return std::get<std::string>(value);
}

}  // namespace

TdatSettings::TdatSettings(TdatCommon& common)
    : database_("___Settings", common.Database().Location()), tblIni_(database_, tblIniTable()) {
    AfterLanguageReload();
}

void TdatSettings::BeforeLanguageReload() { database_.Close(); }

void TdatSettings::AfterLanguageReload() { database_.Open(); }

void TdatSettings::OpenTable() { tblIni_.Open(); }

Variant TdatSettings::ReadValue(const std::string& key, const Variant& defaultValue) {
    OpenTable();
    // A missing key returns the caller's default with its own type, not as text.
    if (!tblIni_.Locate({"Path"}, {key}, true)) return defaultValue;
    return tblIni_.FieldByName("Data").AsString();
}

int32_t TdatSettings::ReadInteger(const std::string& key, int32_t defaultValue) {
    // The default travels as an int64 Variant. For a missing key the string check below fails and
    // number keeps the default; "12" gives 12, and "abc" gives the default.
    const Variant value = ReadValue(key, int64_t{defaultValue});
    int number = defaultValue;
    if (const auto* text = std::get_if<std::string>(&value); text && !TryStrToInt(*text, number)) return defaultValue;
    return number;
}

std::string TdatSettings::ReadString(const std::string& key, const std::string& defaultValue) {
    return VariantText(ReadValue(key, defaultValue));
}

// Looking the key up and writing it form one unit of work, so two programs writing a new key
// at once do not both append it.
void TdatSettings::WriteValue(const std::string& key, const Variant& value) {
    OpenTable();
    TStoreWork work(database_.Store());
    try {
        // The key is matched ignoring case. Path is then rewritten with the key as given, so a
        // differently cased key replaces the stored spelling.
        if (tblIni_.Locate({"Path"}, {key}, true)) tblIni_.Edit();
        else tblIni_.Append();
        tblIni_.FieldByName("Path").SetAsString(key);
        tblIni_.FieldByName("Data").SetAsString(VariantText(value));
        tblIni_.Post();
    } catch (...) {
        // Cancel drops the pending Edit or Append before the error reaches the caller; the unit of
        // work is never committed.
        tblIni_.Cancel();
        throw;
    }
    work.Commit();
}

void TdatSettings::StartEdit() {
    OpenTable();
    // A second StartEdit while a transaction is open does nothing; edits do not nest.
    if (!database_.InTransaction()) database_.StartTransaction();
}

void TdatSettings::CommitEdit() {
    OpenTable();
    if (database_.InTransaction()) database_.Commit();
}

void TdatSettings::CancelEdit() {
    OpenTable();
    if (database_.InTransaction()) database_.Rollback();
}

}  // namespace localizer
