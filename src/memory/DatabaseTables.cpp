/*
 * Defines the shared database's tables as function-local statics, each built once and returned by
 * reference. Each definition gives a name, its fields, the key fields and the indexes with their
 * fields.
 */
#include "memory/DatabaseTables.h"

namespace localizer {
namespace {

// String fields carry their maximum size and may be required; integer fields have size 0 and are
// never required.
TFieldDef Alpha(const char* name, int size, bool required = false) {
    return {name, TFieldType::ftString, size, required};
}

TFieldDef Integer(const char* name) { return {name, TFieldType::ftInteger, 0, false}; }

}  // namespace

const TTableDef& LangListTable() {
    static const TTableDef table{
        "LangList", {Integer("LangId"), Alpha("Abbr", 3), Alpha("Language", 128), Alpha("Country", 128)}, {"LangId"}, {}};
    return table;
}

const TTableDef& StrIdxTable() {
    // The key spans both fields, and BySourceString indexes the source text alone.
    static const TTableDef table{"StrIdx",
                                 {Alpha("SourceString", 255), Alpha("StrID", 40)},
                                 {"SourceString", "StrID"},
                                 {{"BySourceString", {"SourceString"}, true}}};
    return table;
}

const TTableDef& TrnsHistTable() {
    // The key covers identifier, language and translation text together. The three indexes cover
    // the identifier with the language, the identifier alone and the language alone.
    static const TTableDef table{"TrnsHist",
                                 {Alpha("SourceStrID", 40), Integer("LangId"), Alpha("Translation", 255)},
                                 {"SourceStrID", "LangId", "Translation"},
                                 {{"ByIDLangAndTranslation", {"SourceStrID", "LangId"}, true},
                                  {"ByID", {"SourceStrID"}, true},
                                  {"LangId", {"LangId"}, true}}};
    return table;
}

const TTableDef& HiLightTable() {
    static const TTableDef table{"HiLight", {Alpha("PropertyName", 255)}, {"PropertyName"}, {}};
    return table;
}

const TTableDef& HideTable() {
    static const TTableDef table{"Hide", {Alpha("PropertyName", 255)}, {"PropertyName"}, {}};
    return table;
}

const TTableDef& ModGrpsTable() {
    // GroupName is the key; GroupId, a required 40-character field, is the same field that
    // ModGrps2 keys on together with File.
    static const TTableDef table{"ModGrps",
                                 {Alpha("GroupName", 30, true), Alpha("Remarks", 255), Alpha("GroupId", 40, true)},
                                 {"GroupName"},
                                 {}};
    return table;
}

const TTableDef& ModGrps2Table() {
    static const TTableDef table{"ModGrps2",
                                 {Alpha("GroupId", 40, true), Alpha("File", 255, true), Alpha("Remarks", 255)},
                                 {"GroupId", "File"},
                                 {}};
    return table;
}

const TTableDef& tblIniTable() {
    // tblIni's key and its ByPath index both cover only Path.
    static const TTableDef table{"tblIni", {Alpha("Path", 255), Alpha("Data", 255)}, {"Path"}, {{"ByPath", {"Path"}, true}}};
    return table;
}

}  // namespace localizer
