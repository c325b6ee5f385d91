#pragma once
// The entries of the user-defined-properties dialogs: the user-defined items of a form, and the
// places a new item can go.
#include <string>
#include <vector>

namespace localizer {

class TComponentHelper;
class TCHPropertyItem;

// What a list entry is: 0 property, 1 collection item, 2 list element.
struct TPropListItemData {
    int Kind = 0;
    TComponentHelper* Component = nullptr;
    int Index = -1;
    TCHPropertyItem* Property = nullptr;
};

struct TUserDefinedEntry {
    std::string Path;  // "Form1.Button1.Hint", "Form1.Items[2]", child indexes in braces ("Form1{3}")
    TPropListItemData Data;
};

// The user-defined items of a form, in tree order.
std::vector<TUserDefinedEntry> UserDefinedItems(TComponentHelper& root);
// Removes the entry's item from the model and frees it.
void RemoveUserDefined(const TPropListItemData& data);

enum class TOwnerKind { Component, Collection, CollectionItem, List };

struct TOwnerEntry {
    std::string Path;  // unnamed children with five-digit indexes ("Form1{00003}")
    TOwnerKind Kind;
    TComponentHelper* Component = nullptr;  // component or collection item
    TCHPropertyItem* Property = nullptr;    // collection or list
};

std::vector<TOwnerEntry> OwnerEntries(TComponentHelper& root);

}  // namespace localizer
