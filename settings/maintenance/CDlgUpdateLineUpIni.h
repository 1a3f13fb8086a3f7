#pragma once

#include "foundation/EditableText.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CDlgUpdateLineUpIni;
}

// Edits the main board's user parameter text given by the opener; "OK" closes with OK and the opener sends
// Text().
class CDlgUpdateLineUpIni : public QDialog {
    Q_OBJECT
public:
    explicit CDlgUpdateLineUpIni(std::string text, QWidget* parent = nullptr);
    ~CDlgUpdateLineUpIni() override;

    // False when the text is not UTF-8 text; the dialog is then not to be shown.
    bool Editable() const { return m_text.Editable(); }
    // The edited text; the given bytes when nothing was changed.
    std::string Text() const;

private:
    std::unique_ptr<Ui::CDlgUpdateLineUpIni> m_ui;
    EditableText m_text;
};
