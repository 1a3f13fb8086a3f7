#pragma once

#include <QLineEdit>

class QKeyEvent;

// An edit field for decimal numbers. It takes digits, one "." and a leading "-", keeps at most
// m_nDecimals digits after the point, and reads and writes "." as the separator whatever the locale.
class CFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    // Decimals beyond this are not written.
    static constexpr int kMaxDecimals = 100;

    explicit CFloatEdit(QWidget* parent = nullptr, int decimals = 15);

    // The longest leading number of the text, "," read as "."; 0.0 when there is none.
    double GetValue() const;
    // Fixed-point text with exactly m_nDecimals decimals.
    void SetValue(double value);

    int m_nDecimals;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Decimals() const;
    void DeleteSelection();
    void OnChar(QChar ch);
    void OnPaste();
};
