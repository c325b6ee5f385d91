#pragma once
// User-facing texts of the project model.
namespace localizer {

inline constexpr const char* SFileNotFound = "File %s not found!";
inline constexpr const char* SUnknownProjectType = "Unknown Project Type!";

}  // namespace localizer
