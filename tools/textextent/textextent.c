/* Measures texts with the Windows GDI: reads lines "face<TAB>height<TAB>bold<TAB>italic<TAB>charset<TAB>text"
   (UTF-8, height as LOGFONT lfHeight) from the file named first and writes for each
   "<GetTextExtentPoint32W width><TAB><DrawTextW DT_CALCRECT|DT_SINGLELINE width><TAB><tmHeight><TAB><face>"
   (the face the font mapper chose). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static WCHAR* Widen(const char* text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
    WCHAR* wide = malloc(sizeof(WCHAR) * (length > 0 ? length : 1));
    if (!MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, length > 0 ? length : 1)) wide[0] = 0;
    return wide;
}

static char* Field(char** cursor) {
    char* start = *cursor;
    char* tab = strchr(start, '\t');
    if (tab) {
        *tab = 0;
        *cursor = tab + 1;
    } else {
        *cursor = start + strlen(start);
    }
    return start;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: textextent <table>\n");
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        fprintf(stderr, "textextent: cannot open %s\n", argv[1]);
        return 1;
    }
    HDC dc = CreateCompatibleDC(NULL);
    static char line[8192];
    while (fgets(line, sizeof line, in)) {
        line[strcspn(line, "\r\n")] = 0;
        char* cursor = line;
        WCHAR* face = Widen(Field(&cursor));
        int height = atoi(Field(&cursor));
        int bold = atoi(Field(&cursor));
        int italic = atoi(Field(&cursor));
        int charset = atoi(Field(&cursor));
        WCHAR* text = Widen(cursor);
        HFONT font = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, 0, 0, charset, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size = {0, 0};
        GetTextExtentPoint32W(dc, text, (int)wcslen(text), &size);
        RECT rect = {0, 0, 0, 0};
        DrawTextW(dc, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        WCHAR selected[LF_FACESIZE];
        char selectedUtf8[4 * LF_FACESIZE];
        if (!GetTextFaceW(dc, LF_FACESIZE, selected)) selected[0] = 0;
        WideCharToMultiByte(CP_UTF8, 0, selected, -1, selectedUtf8, sizeof selectedUtf8, NULL, NULL);
        printf("%ld\t%ld\t%ld\t%s\n", size.cx, rect.right - rect.left, metrics.tmHeight, selectedUtf8);
        SelectObject(dc, old);
        DeleteObject(font);
        free(face);
        free(text);
    }
    DeleteDC(dc);
    fclose(in);
    return 0;
}
