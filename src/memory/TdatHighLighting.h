#pragma once
// The highlight and hide lists of property-name patterns, read anew on every question.
#include <string>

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

    void BeforeLanguageReload();
    void AfterLanguageReload();

private:
    static bool Matches(TZRTable& patterns, const std::string& propertyPath);

    TZRTable tblHiLight_;
    TZRTable tblHide_;
};

}  // namespace localizer
