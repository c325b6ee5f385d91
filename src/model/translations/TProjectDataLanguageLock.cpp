/*
 * Keeps at most one language of a project locked through a lock file in that language's directory.
 * LockLanguage releases any current lock before taking the new one, and an id of 0 only releases.
 */
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/LockFile.h"
#include "model/project/ModelMessages.h"
#include "model/project/TProjectData.h"
#include "uilang/LocaleText.h"

namespace localizer {

std::string TProjectData::LanguageLockFileName(LangID id) const {
    return JoinPath(LanguageDirectory(fileName_, id), ChangeFileExt(ExtractFileName(fileName_), ".lock"));
}

void TProjectData::LockLanguage(LangID id) {
    // Nothing changes when the requested language is already locked, or when 0 is requested and
    // nothing is locked.
    if (id == lockedLanguage_ && (id == 0 || languageLock_)) return;
    languageLock_.reset();
    lockedLanguage_ = 0;
    if (id == 0) return;
    const std::string fileName = LanguageLockFileName(id);
    ForceFileDirectory(fileName);
    try {
        languageLock_ = std::make_unique<TLockFile>(fileName, LockWait());
    } catch (const ELockHeld& held) {
        const TLockHolder& holder = held.Holder();
        throw Exception(Format(SLanguageInUse, {LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General),
                                                ExtractFileName(fileName_), holder.User, holder.Host, holder.Pid,
                                                holder.Program}));
    }
    // The id is set only after the lock exists. A failed attempt leaves lockedLanguage_ at 0 with
    // no lock held.
    lockedLanguage_ = id;
}

}  // namespace localizer
