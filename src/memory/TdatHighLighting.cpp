/*
 * Serves two lists of PropertyName patterns from the shared connection, one for highlighting and
 * one for hiding. IsHighlighted and IsHidden scan their table row by row on every call. HiddenNow
 * instead reads the hide patterns once into a closure. The constructor opens both tables through
 * AfterLanguageReload, and BeforeLanguageReload closes them.
 */
#include "memory/TdatHighLighting.h"

#include "memory/DatabaseTables.h"
#include "memory/PropertyPattern.h"
#include "memory/TdatCommon.h"

namespace localizer {

TdatHighLighting::TdatHighLighting(TdatCommon& common)
    : tblHiLight_(common.Database(), HiLightTable()), tblHide_(common.Database(), HideTable()) {
    AfterLanguageReload();
}

void TdatHighLighting::BeforeLanguageReload() {
    tblHiLight_.Close();
    tblHide_.Close();
}

void TdatHighLighting::AfterLanguageReload() {
    tblHiLight_.Open();
    tblHide_.Open();
}

bool TdatHighLighting::IsHighlighted(const std::string& propertyPath) { return Matches(tblHiLight_, propertyPath); }

bool TdatHighLighting::IsHidden(const std::string& propertyPath) { return Matches(tblHide_, propertyPath); }

std::function<bool(const std::string&)> TdatHighLighting::HiddenNow() {
    std::vector<std::string> patterns;
    // Opened here as well, because a language reload may have closed the table.
    tblHide_.Open();
    TField& pattern = tblHide_.FieldByName("PropertyName");
    for (tblHide_.First(); !tblHide_.Eof(); tblHide_.Next()) patterns.push_back(pattern.AsString());
    // The closure owns its copy of the patterns, so later edits to the table, or closing it, do
    // not change its answers.
    return [patterns = std::move(patterns)](const std::string& propertyPath) {
        const std::string path = NormalizePropertyPath(propertyPath);
        for (const std::string& one : patterns)
            if (MatchesPropertyPattern(path, one)) return true;
        return false;
    };
}

// The path is normalized once; the first matching pattern answers true, and an empty table gives
// false.
bool TdatHighLighting::Matches(TZRTable& patterns, const std::string& propertyPath) {
    const std::string path = NormalizePropertyPath(propertyPath);
    // Opened on every call so that a question asked after BeforeLanguageReload still reads the
    // table.
    patterns.Open();
    TField& pattern = patterns.FieldByName("PropertyName");
    for (patterns.First(); !patterns.Eof(); patterns.Next())
        if (MatchesPropertyPattern(path, pattern.AsString())) return true;
    return false;
}

}  // namespace localizer
