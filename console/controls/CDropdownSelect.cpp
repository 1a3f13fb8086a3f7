/*
 * Lets the user pick one text from a list. Each time code shows the dialog, showEvent puts
 * m_strTitle and m_arrItems into the window, and OnSelChange copies each valid selection into
 * m_strSelected for the owner to read afterwards.
 */
#include "console/controls/CDropdownSelect.h"

#include "ui_CDropdownSelect.h"

#include <QShowEvent>

CDropdownSelect::CDropdownSelect(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDropdownSelect>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->comboItems, &QComboBox::currentIndexChanged, this, &CDropdownSelect::OnSelChange);
}

CDropdownSelect::~CDropdownSelect() = default;

void CDropdownSelect::showEvent(QShowEvent* event)
{
    // A spontaneous show, such as a restore from minimized, comes from the system and keeps the
    // list and the current choice.
    if (!event->spontaneous()) {
        if (!m_strTitle.isEmpty())
            setWindowTitle(m_strTitle);
        m_ui->comboItems->clear();
        m_ui->comboItems->addItems(m_arrItems); // the first item, when there is one, becomes the selection
    }
    QDialog::showEvent(event);
}

void CDropdownSelect::OnSelChange(int index)
{
    // Clearing the combo reports index -1; skipping it keeps m_strSelected until addItems selects
    // the first entry.
    if (index >= 0)
        m_strSelected = m_ui->comboItems->itemText(index);
}
