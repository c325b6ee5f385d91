#pragma once
// Whether the translations of the language being translated changed since they were loaded or
// saved: form items and resource strings carry their modified flags; the translated custom
// resource files and version keys are compared with a copy taken when the language was loaded.
#include <string>
#include <vector>

namespace localizer {

class TProjectData;

class TUnsavedTranslations {
public:
    // Takes the copy of the custom resource and version key translations.
    void Remember(const TProjectData& project);
    bool Any(TProjectData& project) const;

private:
    static std::vector<std::string> CustomResourceTranslations(const TProjectData& project);
    static std::vector<std::string> VersionTranslations(const TProjectData& project);

    std::vector<std::string> customResources_;
    std::vector<std::string> versionKeys_;
};

}  // namespace localizer
