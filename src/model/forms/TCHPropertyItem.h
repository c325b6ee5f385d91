#pragma once
// A property of a component: a value with a (possibly dotted) name.
#include <string>

#include "model/forms/TCHValue.h"

namespace localizer {

class TCHPropertyItem : public TCHValue {
public:
    TCHPropertyItem(std::string name, TPropertyType type, bool userDefined)
        : TCHValue(type, userDefined), Name(std::move(name)) {}

    std::string Name;
};

}  // namespace localizer
