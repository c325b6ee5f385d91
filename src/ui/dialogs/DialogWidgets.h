#pragma once
// Small helpers that create the named controls of a dialog; the form definition gives them
// their texts afterwards.
#include <QGroupBox>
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

// A named group box added to the layout; returns the group's own layout.
inline QVBoxLayout& AddGroup(const char* name, QBoxLayout& layout) {
    auto* group = AddNamed<QGroupBox>(name, layout);
    return *new QVBoxLayout(group);
}

}  // namespace localizer
