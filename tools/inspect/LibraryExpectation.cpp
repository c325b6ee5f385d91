/*
 * Turns one command-line option and value into a fact about a library, then tests that fact
 * against the contents read from it. The constructor picks the kind from the option name and
 * splits the value into subject, text and number by that kind's syntax. It throws when a required
 * part is missing, so a built object always has a subject. HoldsFor then searches forms, strings,
 * version strings or raw resources, and compares texts in their escaped display form.
 */
#include "LibraryExpectation.h"

#include <algorithm>

#include "env/AnsiCase.h"
#include "env/Escapes.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/StrToInt.h"

namespace localizer {
namespace {

// "#10 [RT_RCDATA]" answers to 10, #10 and RT_RCDATA; a named type to its name.
bool TypeMatches(const std::string& type, const std::string& wanted) {
    // A type without "#" is a name and compares whole. For "#10 [RT_RCDATA]", blank is 3, number
    // is "10" and symbol is the 9 characters between "[" and "]". A number with no bracket part
    // leaves symbol empty.
    if (!type.starts_with("#")) return SameText(type, wanted);
    const size_t blank = type.find(' ');
    const std::string number = type.substr(1, blank - 1);
    const std::string symbol = blank == std::string::npos ? "" : type.substr(blank + 2, type.size() - blank - 3);
    return wanted == number || wanted == "#" + number || SameText(wanted, symbol);
}

// Numbered names are listed as "#5", so "5" also finds them; other names compare without regard to
// case.
bool NameMatches(const std::string& name, const std::string& wanted) {
    return SameText(name, wanted) || (name.starts_with("#") && name.substr(1) == wanted);
}

// Looks up a form by its resource name, not its class name. The pointer points into contents and
// is null when no form matches.
const LibraryForm* FindForm(const LibraryContents& contents, const std::string& name) {
    auto form = std::find_if(contents.Forms.begin(), contents.Forms.end(),
                             [&](const LibraryForm& candidate) { return SameText(candidate.ResourceName, name); });
    return form == contents.Forms.end() ? nullptr : &*form;
}

}  // namespace

// The report and HoldsFor both go through this escape, so an expected text must be written as the
// listing prints it.
std::string DisplayText(std::string_view text) { return EscapeControlAndQuotes(text); }

// Matches exactly, with case, against the five option names; kind is left untouched when none
// matches.
bool LibraryExpectation::KindOf(std::string_view option, Kind& kind) {
    const std::pair<std::string_view, Kind> kinds[] = {{"--expect-form", Kind::Form},
                                                       {"--expect-caption", Kind::Caption},
                                                       {"--expect-string", Kind::String},
                                                       {"--expect-version", Kind::Version},
                                                       {"--expect-resource", Kind::Resource}};
    for (const auto& [name, value] : kinds) {
        if (option != name) continue;
        kind = value;
        return true;
    }
    return false;
}

bool LibraryExpectation::IsExpectation(std::string_view option) {
    Kind kind;
    return KindOf(option, kind);
}

LibraryExpectation::LibraryExpectation(std::string option, std::string value)
    : option_(std::move(option)), value_(std::move(value)) {
    // An unknown option leaves kind_ at Form, so it takes the form branch and is then rejected by
    // the known check below.
    const bool known = KindOf(option_, kind_);
    if (kind_ == Kind::Form) {
        subject_ = value_;
    } else if (kind_ == Kind::Resource) {
        ParseResource();
    } else {
        ParseAssignment();
    }
    // The parsers report bad input by leaving subject_ empty, and this one check turns that into
    // the exception; a resource also needs a name.
    if (!known || subject_.empty() || (kind_ == Kind::Resource && text_.empty()))
        throw Exception(Format("Invalid expectation %s %s", {option_, value_}));
}

// TYPE/NAME or TYPE/NAME/LANGUAGE
void LibraryExpectation::ParseResource() {
    // For "10/TMAINFORM/1031", first is 2 and last is 12, which gives type "10", name "TMAINFORM"
    // and language "1031". With one slash, first equals last and the name runs to the end.
    const size_t first = value_.find('/'), last = value_.rfind('/');
    if (first == std::string::npos) return;
    subject_ = value_.substr(0, first);
    text_ = value_.substr(first + 1, last - first - 1);
    hasLanguage_ = last != first;
    // A language that does not convert to a number clears subject_, so the constructor throws.
    if (hasLanguage_ && !TryStrToInt(value_.substr(last + 1), number_)) subject_.clear();
}

// SUBJECT=TEXT; a string's subject is its identifier.
void LibraryExpectation::ParseAssignment() {
    // Splits at the first "=", so the text itself may contain "="; a value without one leaves
    // subject_ empty.
    const size_t equals = value_.find('=');
    if (equals == std::string::npos) return;
    subject_ = value_.substr(0, equals);
    text_ = value_.substr(equals + 1);
    // Only string identifiers must be numeric; a caption's subject names a form and a version's
    // subject names a key.
    if (kind_ == Kind::String && !TryStrToInt(subject_, number_)) subject_.clear();
}

bool LibraryExpectation::HoldsFor(const LibraryContents& contents) const {
    switch (kind_) {
        case Kind::Form:
            return FindForm(contents, subject_) != nullptr;
        case Kind::Caption: {
            const LibraryForm* form = FindForm(contents, subject_);
            return form && std::any_of(form->Captions.begin(), form->Captions.end(),
                                       [&](const auto& caption) { return DisplayText(caption.second) == text_; });
        }
        case Kind::String: {
            auto string = contents.Strings.find(number_);
            return string != contents.Strings.end() && DisplayText(string->second) == text_;
        }
        case Kind::Version:
            return contents.Version &&
                   std::any_of(contents.Version->Strings.begin(), contents.Version->Strings.end(),
                               [&](const auto& entry) {
                                   return SameText(entry.first, subject_) && DisplayText(entry.second) == text_;
                               });
        case Kind::Resource:
            break;
    }
    // Resource expectations fall through to here. Without a language, a resource in any language
    // matches.
    return std::any_of(contents.Resources.begin(), contents.Resources.end(), [&](const LibraryResource& resource) {
        return TypeMatches(resource.Type, subject_) && NameMatches(resource.Name, text_) &&
               (!hasLanguage_ || resource.Language == number_);
    });
}

}  // namespace localizer
