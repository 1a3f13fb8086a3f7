#pragma once

#include "console/session/UnitContext.h"
#include "foundation/EditableText.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class CDlgUserParamInitFile;
}

// Edits the user parameter text of the camera board (board 0): fetched when the dialog opens, written with
// "Save", which only a change enables.
class CDlgUserParamInitFile : public QDialog {
    Q_OBJECT
public:
    explicit CDlgUserParamInitFile(const UnitContext& unit, QWidget* parent = nullptr);
    ~CDlgUserParamInitFile() override;

private:
    void Fetch();
    void OnSave();

    std::unique_ptr<Ui::CDlgUserParamInitFile> m_ui;
    UnitContext m_unit;
    // The fetched text; none until it was fetched and can be edited.
    std::optional<EditableText> m_text;
};
