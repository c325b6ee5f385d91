#pragma once
// Small helpers that create the named controls of a dialog; the form definition gives them
// their texts afterwards.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace localizer {

template <typename Widget>
Widget* AddNamed(const char* name, QLayout& layout) {
    auto* widget = new Widget;
    widget->setObjectName(name);
    layout.addWidget(widget);
    return widget;
}

// A named widget in a grid row, after a named label that focuses it.
template <typename Widget>
Widget* AddLabelled(QGridLayout& grid, int row, const char* labelName, const char* name) {
    auto* widget = new Widget;
    widget->setObjectName(name);
    auto* label = new QLabel;
    label->setObjectName(labelName);
    label->setBuddy(widget);
    grid.addWidget(label, row, 0, Qt::AlignTop);
    grid.addWidget(widget, row, 1);
    return widget;
}

// A named group box added to the layout; returns the group's own layout.
inline QVBoxLayout& AddGroup(const char* name, QBoxLayout& layout) {
    auto* group = AddNamed<QGroupBox>(name, layout);
    return *new QVBoxLayout(group);
}

}  // namespace localizer
