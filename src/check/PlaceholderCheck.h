#pragma once
// Format directives of translated texts: a translation must take the same arguments as its
// original, each of a compatible type (an integer for d, u, x; a floating-point number for e, f,
// g, n, m; a string for s; a pointer for p). Order may differ only through explicit indexes, since
// without them the position decides which argument a directive takes.
namespace localizer {

class TCheckReport;
struct TTextModule;

// Resource strings always; form strings only when their original contains "%". An original that
// is no valid format string (a caption "100 %") is not checked.
void CheckPlaceholders(const TTextModule& module, TCheckReport& report);

}  // namespace localizer
