#pragma once
// Translations of names the program looks up (field, table, index and parameter names, SQL text):
// one that differs from its original is an error, as the library would no longer find the name.
namespace localizer {

class TCheckReport;
struct TTextCodePages;
struct TTextModule;

void CheckIdentifiers(const TTextModule& module, const TTextCodePages& codePages, TCheckReport& report);

}  // namespace localizer
