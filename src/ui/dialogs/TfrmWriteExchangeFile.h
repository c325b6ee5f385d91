#pragma once
// "Write Exchange File": the file name, the property classes and the encoding options. A file
// name ending in .xlf or .xliff writes XLIFF, for which the encoding options do not apply.
#include <string>

#include "model/exchange/ExchangeFileWriter.h"
#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QLineEdit;

namespace localizer {

class TfrmWriteExchangeFile : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmWriteExchangeFile(QWidget* parent = nullptr);

    void SetFileName(const std::string& fileName);
    std::string GetFileName() const;
    // Bits: 1 string, 2 numeric, 4 symbol and other.
    void SetPropertyTypes(unsigned types);
    void SetIncludeOriginal(bool value);
    // What the boxes say, as the writer takes it.
    TExchangeWriteOptions GetOptions() const;

    QLineEdit* edtFileName;
    QCheckBox *chkStringProperties, *chkNumericProperties, *chkSymbolProperties;
    QCheckBox *chkIncludeOriginal, *chkIncludeProtected, *chkUseCEsc;
    QCheckBox *chkEncodeDoubleQuotes, *chkEncodeVerticalLines, *chkEncodeSingleQuotes;

private:
    void UseCEscToggled(bool on);
    void FileNameChanged(const QString& fileName);
};

}  // namespace localizer
