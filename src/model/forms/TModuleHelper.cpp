/*
 * Reads a form file into a component tree for a module and keeps the module's user-defined
 * additions in settings. A binary resource form is first converted to text, and a form whose
 * header shows converted line ends is refused as damaged. The text is copied to a ".TMP" file
 * beside the form, then parsed from memory, and read errors are re-raised with a prefix naming
 * both files. The module's constructor reads at once, and Reload drops the tree and reads again.
 * User-defined items are saved as "file;path;name;type" entries under unique keys, and
 * LoadUserDefined splits them back and hands each to AddUserDefined.
 */
#include "model/forms/TModuleHelper.h"

#include <vector>

#include "env/Application.h"
#include "env/AtomicFile.h"
#include "env/Files.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"
#include "env/UniqueId.h"
#include "env/UserNotices.h"
#include "model/forms/ComponentPath.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/TFormReader.h"
#include "env/TSymbolFileStream.h"

namespace localizer {
namespace {

// The digits of a text as an index; -1 when it has none.
int IndexOfName(const std::string& name) {
    // Collects every digit wherever it stands, so "Item12b3" gives 123 and "[4]" gives 4. Only the
    // first nine digits are converted, so the value always fits an int.
    std::string digits;
    for (char c : name)
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits.empty() ? -1 : std::stoi(digits.substr(0, 9));
}

// The types a user-defined value may take: the contiguous range from ptString to ptBinary, plus
// ptWString.
bool AllowedUserDefinedType(int type) { return (type >= ptString && type <= ptBinary) || type == ptWString; }

// Splits on ';' and keeps empty fields, so "a;b;;" gives "a", "b", "", "". Padding to four fields
// lets callers index fields[3] even for short or empty entries.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t semicolon = text.find(';', start);
        fields.push_back(text.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
        if (semicolon == std::string::npos) break;
        start = semicolon + 1;
    }
    while (fields.size() < 4) fields.emplace_back();
    return fields;
}

// Each entry gets a fresh key from NewUniqueID, so entries never overwrite one another in the
// section. A user-added collection item is written with its bracketed index as the name field and
// an empty type field.
void SaveComponent(TIniFile& settings, const std::string& file, const TComponentHelper& component, const std::string& path) {
    auto write = [&](const std::string& value) { settings.WriteString(SUserDefinedPropertiesSection, NewUniqueID(), value); };
    for (const auto& property : component.Properties) {
        if (property->UserDefined)
            write(file + ";" + path + ";" + property->Name + ";" + PropertyTypeName(property->PropType));
        const std::string propertyPath = path + "." + property->Name;
        if (property->PropType == ptCollection) {
            for (size_t i = 0; i < property->CollectionItems.size(); ++i) {
                const TComponentHelper& item = *property->CollectionItems[i];
                const std::string index = Enclosed('[', i, ']');
                if (item.UserAdded) write(file + ";" + propertyPath + ";" + index + ";");
                // Items are saved recursively under the property path extended by their index, so
                // their own user-defined properties can be found again by path.
                SaveComponent(settings, file, item, propertyPath + index);
            }
        } else if (property->PropType == ptList) {
            for (size_t i = 0; i < property->Elements.size(); ++i) {
                const TCHValue& element = *property->Elements[i];
                if (element.UserDefined)
                    write(file + ";" + propertyPath + ";[" + std::to_string(i) + "];" + PropertyTypeName(element.PropType));
            }
        }
    }
    // Children restart from their own ComponentPath rather than extending the path passed in.
    for (const auto& child : component.Children) SaveComponent(settings, file, *child, ComponentPath(*child));
}

}  // namespace

namespace {

// The form text is left beside the forms in the project's folder only: outside it the tool writes
// nothing but its translation files, generated forms and library.
bool LeavesFormText(const std::string& fileName, const TModuleHelper* module) {
    // With no module or no owner the text is always left.
    return !module || !module->Owner || module->Owner->LeavesFormText(fileName);
}

// The form text stays in the temporary file beside the form for the user. The text is parsed from
// memory, so a file that cannot be written does not stop the reading: a refused one is told, one
// in a directory that cannot take it (read-only media) is skipped.
void LeaveFormText(const std::string& tempName, std::string_view text, const TModuleHelper* module) {
    // Writing happens before parsing, so the user gets the text even when the parse then fails.
    try {
        WriteFileAtomically(tempName, text, WriteDurability::Unsynced);
    } catch (const EFileRefused& refused) {
        WarnOfModule(module, refused.Message());
    } catch (const EFileError&) {
    }
}

// TParser reads the first token as it is constructed, so a syntax error can already be thrown
// here.
std::unique_ptr<TComponentHelper> ReadFormStream(TStream& stream, TModuleHelper* module) {
    TParser parser(stream);
    TFormReader reader(parser);
    return reader.ReadRoot(module);
}

}  // namespace

std::unique_ptr<TComponentHelper> ReadFormText(std::string_view text, TModuleHelper* module) {
    TStringStream stream{std::string(text)};
    return ReadFormStream(stream, module);
}

std::unique_ptr<TComponentHelper> ReadFormFile(const std::string& fileName, TModuleHelper* module, double* fileDate) {
    // The expanded name is used only for the hint text; the file itself is located through
    // ModelFilePath.
    const std::string expanded = ExpandDelphiMacros(fileName);
    HintScope hint(Format(SReadingFile, {expanded}));
    const std::string path = ModelFilePath(fileName);
    const std::string tempName = ChangeFileExt(path, ".TMP");
    // The date is taken before reading, so it is set even when reading then fails.
    if (fileDate) *fileDate = FileModifiedDate(path);
    try {
        std::string bytes;
        {
            // The inner scope closes the form file before the temporary file is written beside it.
            TSymbolFileStream in(path, fmOpenRead);
            bytes = in.ReadAll();
        }
        std::string text;
        if (IsResourceForm(bytes)) {
            ObjectResourceToText(bytes, text);
        } else if (HasConvertedLineEndHeader(bytes)) {
            throw EReadError(Format(SDamagedFormHeader, {path}));
        } else {
            text = std::move(bytes);
        }
        if (LeavesFormText(fileName, module)) LeaveFormText(tempName, text, module);
        TStringStream stream(std::move(text));
        return ReadFormStream(stream, module);
    } catch (const std::exception& error) {
        // The same error class with the prefixed message.
        const std::string message = Format(SErrorReadingFiles, {path + " / " + tempName}) + "\r\r" + error.what();
        // Checked in this order, and the first match decides the class thrown; any other exception
        // becomes a plain Exception carrying the same prefixed message.
        if (dynamic_cast<const EParserError*>(&error)) throw EParserError(message);
        if (dynamic_cast<const EReadError*>(&error)) throw EReadError(message);
        if (dynamic_cast<const EConvertError*>(&error)) throw EConvertError(message);
        if (dynamic_cast<const EFOpenError*>(&error)) throw EFOpenError(message);
        if (dynamic_cast<const EFileError*>(&error)) throw EFileError(message);
        throw Exception(message);
    }
}

// The form is read during construction, so a failed read throws from the constructor and no module
// comes into being.
TModuleHelper::TModuleHelper(const std::string& fileName, TModuleOwner* owner, bool listed)
    : Listed(listed ? 1 : 0), FileName(fileName), Owner(owner) {
    ReadForm();
}

TModuleHelper::~TModuleHelper() = default;

void TModuleHelper::Warning(const std::string& text) const {
    if (Owner) Owner->ModuleWarning(text);
    else ShowWarning(text);
}

void WarnOfModule(const TModuleHelper* module, const std::string& text) {
    if (module) module->Warning(text);
    else ShowWarning(text);
}

void TModuleHelper::ReadForm() {
    // A tree just read holds no translations, so the language is reset before reading.
    TranslationsLanguage = 0;
    Root = ReadFormFile(FileName, this, &FileDate);
}

void TModuleHelper::Reload() {
    // Root is emptied first, so after a failed read the module has no tree rather than the old
    // one.
    Root.reset();
    ReadForm();
}

void TModuleHelper::ImportTranslations(const std::string& otherFileName) {
    // The extension is compared case-insensitively; only ".dfm" passes.
    if (!SameText(ExtractFileExt(otherFileName), ".dfm")) throw Exception(SInvalidFile);
    // A temporary, unlisted module reads the other form in full; its tree is freed when this
    // method returns.
    TModuleHelper other(otherFileName, Owner, false);
    std::vector<std::string> paths;
    other.Root->ItemPaths(paths);
    for (const std::string& path : paths) {
        TCHValue* source = nullptr;
        TCHValue* target = nullptr;
        // FindValue may throw for a path this form lacks, and such paths are skipped. With no Root
        // the target stays null.
        try {
            source = other.Root->FindValue(path);
            target = Root ? Root->FindValue(path) : nullptr;
        } catch (const std::exception&) {
            continue;  // a path this form does not have
        }
        // Only the translation moves over; the target's own value is kept.
        if (source && target) target->SetTranslation(source->Translation());
    }
}

void TModuleHelper::SaveUserDefined(TIniFile& settings) const {
    if (Root) SaveComponent(settings, ExtractFileName(FileName), *Root, ComponentPath(*Root));
}

void TModuleHelper::LoadUserDefined(const TIniFile& settings) {
    try {
        const std::string file = ExtractFileName(FileName);
        // Each line is "key=value". The unique key is dropped and only the value is split, while a
        // line without '=' yields four empty fields.
        for (const std::string& entry : settings.ReadSectionValues(SUserDefinedPropertiesSection)) {
            const size_t eq = entry.find('=');
            const std::vector<std::string> fields = SplitFields(eq == std::string::npos ? std::string() : entry.substr(eq + 1));
            // Entries of other forms are skipped, comparing the bare file name case-insensitively,
            // as SaveUserDefined wrote it.
            if (!SameText(fields[0], file) || !Root) continue;
            AddUserDefined(*Root, fields[1], fields[2], PropertyTypeFromName(fields[3]));
        }
    } catch (const std::exception& error) {
        // Any error ends the loop, so the entries after it are not applied.
        Warning(error.what());
    }
}

// The path is tried as a collection value, then as a list value, then as a component. A path
// matching none of them is ignored without a warning.
void AddUserDefined(TComponentHelper& root, const std::string& path, const std::string& rawName, int type) {
    try {
        const std::string name = TrimBlanks(rawName);
        TCHValue* value = nullptr;
        try {
            value = root.FindValue(path);
        } catch (const std::exception&) {
            value = nullptr;
        }
        // The name's digits give the wanted index; with no digits it means "append". At most one
        // item is added per call: with 3 items, "[5]" adds one item with CollectionIndex 5, while
        // "[1]" adds nothing.
        if (value && value->PropType == ptCollection) {
            const int given = IndexOfName(name);
            const size_t index = given < 0 ? value->CollectionItems.size() : static_cast<size_t>(given);
            if (index >= value->CollectionItems.size()) {
                TComponentHelper& item = value->AddCollectionItem();
                item.CollectionIndex = given;
                item.UserAdded = 1;
            }
            return;
        }
        // Same as collections, but the type is checked and stored on the new element. An index
        // already present adds nothing and skips the type check.
        if (value && value->PropType == ptList) {
            const int given = IndexOfName(name);
            const size_t index = given < 0 ? value->Elements.size() : static_cast<size_t>(given);
            if (index >= value->Elements.size()) {
                if (!AllowedUserDefinedType(type)) throw Exception(SUnsupportedUserDefinedType);
                TCHValue& element = value->AddElement();
                element.PropType = static_cast<TPropertyType>(type);
                element.UserDefined = 1;
            }
            return;
        }
        // The property is looked up by its trimmed name and added with the given type only when
        // missing.
        if (TComponentHelper* component = root.FindComponent(path)) {
            if (!AllowedUserDefinedType(type)) throw Exception(SUnsupportedUserDefinedType);
            component->FindOrAddProperty(name, static_cast<TPropertyType>(type), true);
        }
    } catch (const std::exception& error) {
        // Errors are reported through the tree's module, and without one through ShowWarning.
        WarnOfModule(root.Module, error.what());
    }
}

}  // namespace localizer
