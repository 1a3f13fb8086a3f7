#pragma once

#include <QString>

#include <vector>

// Finds labels and buttons of the .ui forms whose fixed accessible name hides a text the code sets: a screen
// reader reads the fixed name instead of the text, so a status value or a changed caption is never heard.
// The code sets a text
// - directly (`m_ui->labelX->setText(...)`, `connect(..., m_ui->labelX, &QLabel::setText)`),
// - through a pointer in the same function (`std::array labels { m_ui->a, m_ui->b }; labels[i]->setText(...)`,
//   `(first ? m_ui->a : m_ui->b)->setText(...)`),
// - through a helper that sets the text of its parameter (`Caption(m_ui->buttonX)`),
// - or through a struct or member it was stored in (`Widgets { m_ui->a }`, `m_pLabel = m_ui->a`).
// Setting the accessible name of the same receiver in the same function keeps both together and is fine.
namespace HiddenTextCheck {

struct File {
    QString path;
    QString text;
};

struct Finding {
    QString form; // the .ui file
    QString widget; // its object name
    QString accessibleName;
    QString where; // path:line of the code that sets the text
};

std::vector<Finding> Find(const std::vector<File>& forms, const std::vector<File>& sources);

// The .ui files and the C++ sources of the program below root (tests and build folders left out).
std::vector<File> Forms(const QString& root);
std::vector<File> Sources(const QString& root);

} // namespace HiddenTextCheck
