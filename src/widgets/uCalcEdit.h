// SPDX-License-Identifier: GPL-3.0-or-later
// A number field that also takes a simple sum ("600+2*18", "(720-36)/2") and
// has a pop-up calculator. Display format "0.##" shows up to two decimals,
// "0" whole numbers only, Exact every decimal the value has (and takes typed
// values as they are).
#pragma once

#include <optional>
#include <QLineEdit>

class QToolButton;

// The value of a number or of + - * / with brackets; either decimal separator.
// Nothing for anything else (also division by zero).
std::optional<double> EvaluateNumberText(const QString &text);

enum class TCalcFormat { TwoDecimals, Whole, Exact };

class TCalcEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCalcEdit(TCalcFormat format, QWidget *parent = nullptr);

    // The value; setting it shows it in the display format, a typed value is
    // taken in that format (whole numbers rounded).
    double Value() const { return m_value; }
    void SetValue(double value);
    // Evaluates the typed text; false (and the value kept) when it is no number.
    bool Accept();
    static QString FormatValue(double value, TCalcFormat format);
    void ShowCalculator();

signals:
    void ValueAccepted(double value);

private:
    TCalcFormat m_format;
    double m_value = 0;
};
