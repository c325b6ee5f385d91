#pragma once
// "Info": product name, version, picture, the maker's web page and mail address.
#include <string_view>

#include <QString>

#include "ui/dialogs/TfrmAbstractDialog.h"

class QLabel;

namespace localizer {

class TfrmInfo : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    QLabel* ctlVersion;
};

// The version text of a version resource: "4.03 (Build 2109)" for 4.0.3.2109; empty without one.
QString VersionText(std::string_view versionResource);

}  // namespace localizer
