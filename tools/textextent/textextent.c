/* Measures and draws texts with the Windows GDI: reads lines
   "face<TAB>height<TAB>bold<TAB>italic<TAB>charset<TAB>text" (UTF-8, height as LOGFONT lfHeight) from the
   file named first and writes for each
   "<GetTextExtentPoint32W width><TAB><DrawTextW DT_CALCRECT|DT_SINGLELINE width><TAB><tmHeight><TAB>
    <ink left><TAB><ink right><TAB><ink pixels><TAB><ink hash><TAB><face>"
   (the face the font mapper chose). The ink is what DrawTextW draws of the text (accelerators underlined)
   in black on white without smoothing: its first and after its last column from the pen's start, the
   number of its pixels and an FNV-1a hash of their places (x from the pen's start, y from the top of
   the line, row by row). */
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

enum { kCanvasWidth = 4096, kCanvasHeight = 96, kPenStart = 32 };

static void Ink(HDC dc, unsigned int* pixels, const WCHAR* text, long* left, long* right, long* count,
                unsigned long* hash) {
    for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) pixels[i] = 0xFFFFFF;
    RECT rect = {kPenStart, 0, kCanvasWidth, kCanvasHeight};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    GdiFlush();
    *left = 0;
    *right = 0;
    *count = 0;
    *hash = 2166136261u;
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            unsigned int pixel = pixels[y * kCanvasWidth + x] & 0xFFFFFF;
            /* Dark enough to be ink: below half of the green channel. */
            if (((pixel >> 8) & 0xFF) >= 128) continue;
            long at = x - kPenStart;
            if (*count == 0 || at < *left) *left = at;
            if (*count == 0 || at + 1 > *right) *right = at + 1;
            ++*count;
            *hash = ((*hash ^ (unsigned long)(at & 0xFFFF)) * 16777619u) & 0xFFFFFFFFu;
            *hash = ((*hash ^ (unsigned long)y) * 16777619u) & 0xFFFFFFFFu;
        }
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
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kCanvasWidth;
    info.bmiHeader.biHeight = -kCanvasHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    if (!canvas || !bits) {
        fprintf(stderr, "textextent: cannot make a bitmap to draw on\n");
        return 1;
    }
    HGDIOBJ oldCanvas = SelectObject(dc, canvas);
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
                                 CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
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
        long inkLeft, inkRight, inkCount;
        unsigned long inkHash;
        Ink(dc, (unsigned int*)bits, text, &inkLeft, &inkRight, &inkCount, &inkHash);
        printf("%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%lu\t%s\n", size.cx, rect.right - rect.left, metrics.tmHeight, inkLeft,
               inkRight, inkCount, inkHash, selectedUtf8);
        SelectObject(dc, old);
        DeleteObject(font);
        free(face);
        free(text);
    }
    SelectObject(dc, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(dc);
    fclose(in);
    return 0;
}
