#pragma once
// The highlight and hide lists of property-name patterns, read anew on every question.
#include <functional>
#include <string>
#include <vector>

#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;

class TdatHighLighting {
public:
    explicit TdatHighLighting(TdatCommon& common);
    TdatHighLighting(const TdatHighLighting&) = delete;
    TdatHighLighting& operator=(const TdatHighLighting&) = delete;

    bool IsHighlighted(const std::string& propertyPath);
    bool IsHidden(const std::string& propertyPath);
    // IsHidden with the hide list as it is now, read once: for asking about many paths together.
    std::function<bool(const std::string& propertyPath)> HiddenNow();

    void BeforeLanguageReload();
    void AfterLanguageReload();

private:
    static bool Matches(TZRTable& patterns, const std::string& propertyPath);

    TZRTable tblHiLight_;
    TZRTable tblHide_;
};

}  // namespace localizer
