/* Prints the Windows locale database as seen through GetLocaleInfoW: one line per
   language identifier that has an abbreviated language name, fields separated by tabs,
   UTF-8. Built with mingw-w64 and run under Wine by ./generate. */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>

#define FIELD_CHARS 1024

static const LCTYPE textTypes[] = {
    LOCALE_SABBREVLANGNAME, LOCALE_SLANGUAGE,  LOCALE_SNATIVELANGNAME, LOCALE_SENGLANGUAGE,
    LOCALE_SCOUNTRY,        LOCALE_SNATIVECTRYNAME, LOCALE_SENGCOUNTRY,
};
static const LCTYPE codePageTypes[] = {LOCALE_IDEFAULTANSICODEPAGE, LOCALE_IDEFAULTCODEPAGE};

static void fail(const char *what, unsigned langId)
{
    fprintf(stderr, "localetable: %s for %04X (error %lu)\n", what, langId, GetLastError());
    exit(1);
}

/* The answer of the database, empty when it has none. */
static void query(LCID lcid, LCTYPE type, WCHAR *out)
{
    if (GetLocaleInfoW(lcid, type | LOCALE_NOUSEROVERRIDE, out, FIELD_CHARS) == 0) out[0] = 0;
}

static unsigned queryNumber(LCID lcid, LCTYPE type, unsigned langId)
{
    WCHAR text[FIELD_CHARS];
    query(lcid, type, text);
    if (text[0] == 0) fail("no code page", langId);
    unsigned value = 0;
    for (const WCHAR *c = text; *c; ++c) {
        if (*c < L'0' || *c > L'9' || value > 6553) fail("bad code page", langId);
        value = value * 10 + (unsigned)(*c - L'0');
    }
    if (value > 65535) fail("bad code page", langId);
    return value;
}

static void writeUtf8(const WCHAR *text, unsigned langId)
{
    char out[4 * FIELD_CHARS];
    for (const WCHAR *c = text; *c; ++c)
        if (*c < 0x20 || *c == 0x7F) fail("control character in a name", langId);
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, NULL, NULL) == 0)
        fail("UTF-8 conversion failed", langId);
    fputs(out, stdout);
}

/* True when the database has an entry of its own for the identifier: its locale name
   maps back to the same identifier, and a specific (non-neutral) locale reports it as
   its language. Guards against answers borrowed from a neighbouring locale. */
static int isKnown(LCID lcid, unsigned langId)
{
    WCHAR name[LOCALE_NAME_MAX_LENGTH];
    if (LCIDToLocaleName(lcid, name, LOCALE_NAME_MAX_LENGTH, LOCALE_ALLOW_NEUTRAL_NAMES) == 0) return 0;
    if (LocaleNameToLCID(name, LOCALE_ALLOW_NEUTRAL_NAMES) != lcid) return 0;
    DWORD neutral = 0;
    if (GetLocaleInfoEx(name, LOCALE_INEUTRAL | LOCALE_RETURN_NUMBER, (LPWSTR)&neutral,
                        sizeof neutral / sizeof(WCHAR)) == 0)
        return 0;
    if (neutral) return 1;
    WCHAR language[FIELD_CHARS];
    query(lcid, LOCALE_ILANGUAGE, language);
    return wcstoul(language, NULL, 16) == langId;
}

int main(void)
{
    _setmode(_fileno(stdout), _O_BINARY);
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_ENGLISH) {
        fprintf(stderr, "localetable: the user interface language must be English\n");
        return 1;
    }
    unsigned skipped = 0;
    for (unsigned primary = 1; primary <= 1023; ++primary) {
        for (unsigned sub = 0; sub <= 63; ++sub) {
            unsigned langId = MAKELANGID(primary, sub);
            LCID lcid = MAKELCID(langId, SORT_DEFAULT);
            WCHAR text[FIELD_CHARS];
            query(lcid, LOCALE_SABBREVLANGNAME, text);
            if (text[0] == 0) continue;
            if (!isKnown(lcid, langId)) {
                fprintf(stderr, "localetable: skipped %04X, answered from another locale\n", langId);
                ++skipped;
                continue;
            }
            printf("%04X", langId);
            for (size_t i = 0; i < sizeof textTypes / sizeof textTypes[0]; ++i) {
                query(lcid, textTypes[i], text);
                putchar('\t');
                writeUtf8(text, langId);
            }
            for (size_t i = 0; i < sizeof codePageTypes / sizeof codePageTypes[0]; ++i)
                printf("\t%u", queryNumber(lcid, codePageTypes[i], langId));
            putchar('\n');
        }
    }
    fprintf(stderr, "localetable: %u identifiers skipped\n", skipped);
    return fflush(stdout) == 0 ? 0 : 1;
}
