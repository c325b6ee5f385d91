#pragma once
// Reads form text (the form grammar) from a TParser into a component tree.
#include <memory>

#include "model/forms/TComponentHelper.h"
#include "model/forms/TParser.h"

namespace localizer {

class TFormReader {
public:
    // Objects and values nested deeper than this raise "Invalid property value" (no format sets a
    // limit; real forms nest a few dozen levels, and unbounded recursion would exhaust the stack).
    static constexpr int kMaxDepth = 500;

    explicit TFormReader(TParser& parser) : parser_(parser) {}

    // Reads one object at the current token as the root (no parent) of the module.
    std::unique_ptr<TComponentHelper> ReadRoot(TModuleHelper* module);

private:
    void ReadObject(TComponentHelper& component);
    void ReadProperty(TComponentHelper& component);
    void ReadValue(TCHValue& value);
    int ReadOrderIndex();
    bool AtObjectOrEnd() const;

    TParser& parser_;
    int depth_ = 0;
    unsigned codePage_ = 0;  // the system ANSI code page, read once per form
};

}  // namespace localizer
