/*
 * Copies the texts of the program's form definitions onto live Qt objects. BindForm takes each
 * class of the chain from the current resource module, and ApplyComponent walks the definition's
 * component tree. It finds each component's object by name under the root and applies its
 * properties by name: captions, hints, shortcuts, string lists, column titles and file dialog
 * settings. Texts decodes every value from the definition's code page. A component without a
 * matching object is skipped, but its children are still walked.
 */
#include "ui/text/TFormBinder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include "env/AnsiCase.h"
#include "env/StrToInt.h"
#include "model/forms/TComponentHelper.h"
#include "ui/resources/ProgramResources.h"
#include "ui/resources/TFileDialogDefinition.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Decodes definition values from the module's code page; Elements decodes each element of a list
// value in order.
struct Texts {
    unsigned codePage;
    QString operator()(const TCHValue& value) const { return AnsiToQString(codePage, value.Original()); }
    QStringList Elements(const TCHValue& list) const {
        QStringList items;
        for (const auto& element : list.Elements) items << (*this)(*element);
        return items;
    }
};

// The loop stops at the nearest enclosing QTabWidget and returns it only when the widget is one of
// its pages. A widget nested deeper inside a page gives null, so its caption is never taken as a
// tab title.
QTabWidget* TabWidgetOf(QWidget& page) {
    for (QWidget* parent = page.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return tabs->indexOf(&page) >= 0 ? tabs : nullptr;
    return nullptr;
}

// Order matters: QAction and QMenu come before the generic widget cases, and a tab page gets its
// tab title before a window gets its window title. Any other widget is left as it is.
void SetCaption(QObject& target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(&target)) return action->setText(text);
    if (auto* menu = qobject_cast<QMenu*>(&target)) return menu->setTitle(text);
    if (auto* button = qobject_cast<QAbstractButton*>(&target)) return button->setText(text);
    if (auto* label = qobject_cast<QLabel*>(&target)) return label->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(&target)) return group->setTitle(text);
    auto* widget = qobject_cast<QWidget*>(&target);
    if (!widget) return;
    if (QTabWidget* tabs = TabWidgetOf(*widget)) return tabs->setTabText(tabs->indexOf(widget), text);
    if (widget->isWindow()) widget->setWindowTitle(text);
}

// Hint fills both the tooltip and the status tip; objects that are neither actions nor widgets are
// ignored.
void SetHint(QObject& target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(&target)) {
        action->setToolTip(text);
        action->setStatusTip(text);
    } else if (auto* widget = qobject_cast<QWidget*>(&target)) {
        widget->setToolTip(text);
        widget->setStatusTip(text);
    }
}

void SetItems(QObject& target, const QStringList& items) {
    if (auto* combo = qobject_cast<QComboBox*>(&target)) {
        // The selection is kept when the new list still has that row, else nothing is selected.
        // Example: index 4 with three new items becomes -1.
        const int current = combo->currentIndex();
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(current < combo->count() ? current : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(&target)) {
        list->clear();
        list->addItems(items);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&target)) {
        edit->setPlainText(items.join('\n'));
    }
}

// Columns is a collection, and each item's Caption gives one title. An item without a caption
// gives an empty title so that later titles keep their columns.
void SetColumnTitles(QObject& target, const TCHValue& columns, const Texts& text) {
    QStringList titles;
    for (const auto& item : columns.CollectionItems) {
        const TCHPropertyItem* caption = item->FindProperty("Caption");
        titles << (caption ? text(*caption) : QString());
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(&target)) return tree->setHeaderLabels(titles);
    // Other item views get titles only when they have a model, one header per title in order.
    if (auto* view = qobject_cast<QAbstractItemView*>(&target); view && view->model())
        for (int column = 0; column < titles.size(); ++column)
            view->model()->setHeaderData(column, Qt::Horizontal, titles[column]);
}

void SetFileDialog(TFileDialogDefinition& dialog, const TCHPropertyItem& property, const Texts& text) {
    if (SameText(property.Name, "Title")) dialog.Title = text(property);
    if (SameText(property.Name, "Filter")) dialog.Filter = text(property);
    if (SameText(property.Name, "DefaultExt")) dialog.DefaultExt = text(property);
    // MultiSelect is true when the raw Options text contains ofAllowMultiSelect anywhere.
    if (SameText(property.Name, "Options")) dialog.MultiSelect = property.Original().find("ofAllowMultiSelect") != std::string::npos;
}

void ApplyProperty(QObject& target, const TCHPropertyItem& property, const Texts& text) {
    // A file dialog definition takes only its own properties; none of the checks below reaches it.
    if (auto* dialog = qobject_cast<TFileDialogDefinition*>(&target)) return SetFileDialog(*dialog, property, text);
    if (SameText(property.Name, "Caption")) return SetCaption(target, text(property));
    if (SameText(property.Name, "Hint")) return SetHint(target, text(property));
    if (SameText(property.Name, "ShortCut")) {
        int shortCut = 0;
        // The raw value is a number, and only actions take it; a value that is not an integer is
        // skipped.
        if (auto* action = qobject_cast<QAction*>(&target); action && TryStrToInt(property.Original(), shortCut))
            action->setShortcut(DelphiShortCut(shortCut));
        return;
    }
    if (SameText(property.Name, "Items.Strings") || SameText(property.Name, "Lines.Strings"))
        return SetItems(target, text.Elements(property));
    if (SameText(property.Name, "Columns")) return SetColumnTitles(target, property, text);
}

void ApplyComponent(QObject& root, const TComponentHelper& component, const Texts& text) {
    // The root matches its own name without regard to case. Any other component is looked up by
    // exact name among all descendants of the root, not only under its parent component.
    QObject* target = SameText(component.Name, Utf8(root.objectName()))
                          ? &root
                          : root.findChild<QObject*>(QString::fromLatin1(component.Name.c_str()));
    if (target)
        for (const auto& property : component.Properties) ApplyProperty(*target, *property, text);
    for (const auto& child : component.Children) ApplyComponent(root, *child, text);
}

// Digits and letters keep their codes, 0x70 to 0x87 map onto the run F1 to F24, and the listed
// keys are mapped one by one. Any other code gives 0.
int QtKeyOf(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return Qt::Key_F1 + (virtualKey - 0x70);
    switch (virtualKey) {
        case 0x08: return Qt::Key_Backspace;
        case 0x09: return Qt::Key_Tab;
        case 0x0D: return Qt::Key_Return;
        case 0x1B: return Qt::Key_Escape;
        case 0x20: return Qt::Key_Space;
        case 0x21: return Qt::Key_PageUp;
        case 0x22: return Qt::Key_PageDown;
        case 0x23: return Qt::Key_End;
        case 0x24: return Qt::Key_Home;
        case 0x25: return Qt::Key_Left;
        case 0x26: return Qt::Key_Up;
        case 0x27: return Qt::Key_Right;
        case 0x28: return Qt::Key_Down;
        case 0x2D: return Qt::Key_Insert;
        case 0x2E: return Qt::Key_Delete;
        default: return 0;
    }
}

}  // namespace

// Example: 0x4041 has Ctrl set and key 0x41 ('A'), giving Ctrl+A. A key QtKeyOf does not know
// gives an empty sequence, whatever modifiers are set.
QKeySequence DelphiShortCut(int shortCut) {
    const int key = QtKeyOf(shortCut & 0xFF);
    if (key == 0) return {};
    int modifiers = 0;
    if (shortCut & 0x2000) modifiers |= Qt::SHIFT;
    if (shortCut & 0x4000) modifiers |= Qt::CTRL;
    if (shortCut & 0x8000) modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

void ApplyFormDefinition(QObject& root, const TComponentHelper& form, unsigned codePage) {
    ApplyComponent(root, form, Texts{codePage});
}

void BindForm(QObject& root, std::initializer_list<const char*> classChain) {
    BindForm(root, std::vector<std::string>(classChain.begin(), classChain.end()));
}

// Base classes apply first, so a derived class's definition overwrites texts its base set for the
// same objects.
void BindForm(QObject& root, const std::vector<std::string>& classChain) {
    TResourceModule& module = CurrentResourceModule();
    for (const std::string& className : classChain)
        if (auto form = module.FormDefinition(className)) ApplyFormDefinition(root, *form, module.CodePage());
}

}  // namespace localizer
