#pragma once
// Text typed into a data-aware control, as the bytes a table stores.
#include <string>

#include <QString>

namespace localizer {

// The text in the code page; raises EConvertError naming the characters it cannot hold.
std::string StorableText(unsigned codePage, const QString& text);

}  // namespace localizer
