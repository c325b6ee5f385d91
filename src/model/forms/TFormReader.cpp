/*
 * Builds a component tree from form text by recursive descent over the parser's tokens. ReadObject
 * reads a header: the object kind, an optional name, the class and an optional order index. It
 * then reads properties until a nested object or END, and child objects until END. ReadProperty
 * and ReadValue turn each value into a typed TCHValue, recursing into lists and collections. One
 * depth counter, guarded on each object, value and collection item, raises a parse error once
 * nesting passes kMaxDepth.
 */
#include "model/forms/TFormReader.h"

#include "env/CodePage.h"
#include "env/SystemCodePages.h"

namespace localizer {
namespace {

class DepthGuard {
public:
    // The counter rises on entry and falls in the destructor, so it stays correct when a parse
    // error unwinds through nested calls.
    DepthGuard(int& depth, const TParser& parser) : depth_(depth) {
        if (++depth_ > TFormReader::kMaxDepth) parser.RaiseParseError(SInvalidPropertyValue);
    }
    ~DepthGuard() { --depth_; }

private:
    int& depth_;
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::unique_ptr<TComponentHelper> TFormReader::ReadRoot(TModuleHelper* module) {
    auto root = std::make_unique<TComponentHelper>(nullptr, module);
    ReadObject(*root);
    return root;
}

int TFormReader::ReadOrderIndex() {
    // Without '[' there is no order index. The -1 it returns is the "none" value that the writer
    // checks before writing an index.
    if (parser_.Token() != '[') return -1;
    parser_.NextToken();
    const int index = parser_.TokenInteger();
    parser_.NextToken();
    parser_.RequireToken(']');
    parser_.NextToken();
    return index;
}

bool TFormReader::AtObjectOrEnd() const {
    return parser_.IsSymbol("END") || parser_.IsSymbol("OBJECT") || parser_.IsSymbol("INLINE") ||
           parser_.IsSymbol("INHERITED");
}

void TFormReader::ReadObject(TComponentHelper& component) {
    DepthGuard guard(depth_, parser_);
    component.Kind = parser_.IsSymbol("INHERITED") ? ckInherited : parser_.IsSymbol("INLINE") ? ckInline : ckObject;
    parser_.NextToken();
    parser_.RequireToken(toSymbol);
    std::string first = parser_.TokenText();
    // A ':' after the first symbol makes that symbol the name and the next one the class. Without
    // a ':' the object is unnamed and the first symbol is its class.
    if (parser_.NextToken() == ':') {
        parser_.NextToken();
        parser_.RequireToken(toSymbol);
        component.Name = std::move(first);
        component.ClassName = parser_.TokenText();
        parser_.NextToken();
    } else {
        component.ClassName = std::move(first);
    }
    component.OrderIndex = ReadOrderIndex();
    while (!AtObjectOrEnd()) ReadProperty(component);
    while (!parser_.IsSymbol("END")) ReadObject(component.AddChild());
    // Consumes the END token that closes this object.
    parser_.NextToken();
}

void TFormReader::ReadProperty(TComponentHelper& component) {
    const std::string name = parser_.ReadPropertyName();
    parser_.RequireToken('=');
    parser_.NextToken();
    // FindOrAddProperty matches names with SameText, so a repeated name, in any letter case, lands
    // on the same item.
    TCHPropertyItem& property = component.FindOrAddProperty(name, ptUnknown, false);
    // A second property of the same name reuses the item: its earlier contents go.
    property.Elements.clear();
    property.CollectionItems.clear();
    ReadValue(property);
}

void TFormReader::ReadValue(TCHValue& value) {
    DepthGuard guard(depth_, parser_);
    switch (parser_.Token()) {
        case toSymbol: {
            std::string ident = parser_.ReadComponentIdent();
            value.SetRead(ptSymbol, std::move(ident));
            parser_.NextToken();
            return;
        }
        case toString:
        case toWString: {
            // Unlike the other cases, no NextToken follows, because ReadStringSum leaves the
            // parser past the string.
            TStringSum sum = parser_.ReadStringSum();
            if (!sum.Wide) {
                value.SetRead(ptString, std::move(sum.Narrow));
                return;
            }
            // Wide strings are converted to the system ANSI code page. It is looked up at the
            // first wide string and kept for the rest of this reader's run, while narrow strings
            // are stored as they are.
            if (codePage_ == 0) codePage_ = SystemAnsiCodePage();
            value.SetRead(ptString, WideToAnsi(codePage_, sum.WideText));
            return;
        }
        case toInteger:
            value.SetRead(ptInteger, parser_.TokenText());
            parser_.NextToken();
            return;
        case toFloat:
            value.SetRead(ptFloat, std::string(parser_.TokenFloatText()), parser_.FloatType());
            parser_.NextToken();
            return;
        case '(':
            value.SetRead(ptList, std::string());
            parser_.NextToken();
            while (parser_.Token() != ')') ReadValue(value.AddElement());
            parser_.NextToken();
            return;
        case '<':
            value.SetRead(ptCollection, std::string());
            parser_.NextToken();
            while (parser_.Token() != '>') {
                // Each item is the symbol "item", an optional order index, then properties up to
                // "end". An item's order index is stored as its CollectionIndex.
                parser_.RequireSymbol("item");
                parser_.NextToken();
                const int index = ReadOrderIndex();
                TComponentHelper& item = value.AddCollectionItem();
                item.CollectionIndex = index;
                {
                    // The item itself counts as one level, so collections nested through item
                    // properties also reach the depth limit.
                    DepthGuard itemGuard(depth_, parser_);
                    while (!parser_.IsSymbol("end")) ReadProperty(item);
                }
                parser_.NextToken();
            }
            parser_.NextToken();
            return;
        case '[': {
            std::string text = "[";
            parser_.NextToken();
            if (parser_.Token() != ']') {
                for (;;) {
                    parser_.RequireToken(toSymbol);
                    // Set members are joined again with commas and no spaces, so "[a, b]" is
                    // stored as "[a,b]" and an empty set as "[]".
                    if (text.size() > 1) text += ',';
                    text.append(parser_.TokenView());
                    if (parser_.NextToken() == ']') break;
                    parser_.RequireToken(',');
                    parser_.NextToken();
                }
            }
            text += ']';
            value.SetRead(ptSet, std::move(text));
            parser_.NextToken();
            return;
        }
        case '{': {
            std::string bytes;
            parser_.ReadHexBlock(bytes);
            std::string hex;
            hex.reserve(bytes.size() * 2);
            // Each byte becomes two upper-case hex digits, high nibble first, so byte 0x3A gives
            // "3A".
            for (unsigned char b : bytes) {
                hex.push_back(kHexDigits[b >> 4]);
                hex.push_back(kHexDigits[b & 15]);
            }
            value.SetRead(ptBinary, std::move(hex));
            parser_.NextToken();
            return;
        }
        default: parser_.RaiseParseError(SInvalidPropertyValue);
    }
}

}  // namespace localizer
