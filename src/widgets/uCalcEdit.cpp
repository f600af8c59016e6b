// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCalcEdit.h"

#include "base/uNumbers.h"
#include "base/uUserInterface.h"
#include "uIcons.h"

#include <cmath>
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLocale>
#include <QPushButton>

namespace {

// Recursive descent over: sum := product (("+"|"-") product)*,
// product := factor (("*"|"/") factor)*, factor := ["-"|"+"] (number | "(" sum ")").
class TExpressionParser
{
public:
    // Evaluates typed arithmetic and keeps a number field's value apart from the text it shows.
    // The parser reads the text once, moving m_at forward; each grammar level gets its operands
    // from the level below, and an empty result at any level makes the whole evaluation fail.
    // TCalcEdit holds the full value and shows it formatted, and Accept compares the text with
    // that format to tell an untouched field from a typed one. The pop-up calculator uses the same
    // evaluator, puts its result into the edit and lets Accept take it over.
    explicit TExpressionParser(const QString &text)
        : m_text(text)
    {
    }

    std::optional<double> Parse()
    {
        const std::optional<double> value = Sum();
        SkipBlanks();
        // Text left over means failure: "2 3" yields 2 and stops at the 3. A result too large for
        // a double is infinite and is refused as well.
        if (!value || m_at != m_text.size() || !std::isfinite(*value))
            return std::nullopt;
        return value;
    }

private:
    void SkipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Moves past the character only on a match, so a caller can try one operator after another at
    // the same place.
    bool Take(QChar c)
    {
        SkipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    std::optional<double> Sum()
    {
        std::optional<double> value = Product();
        // Works from left to right: "10-4-3" goes 10, 6, 3. A missing right operand empties value,
        // which also ends the loop.
        while (value) {
            if (Take(QLatin1Char('+'))) {
                const auto right = Product();
                value = right ? std::optional(*value + *right) : std::nullopt;
            } else if (Take(QLatin1Char('-'))) {
                const auto right = Product();
                value = right ? std::optional(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<double> Product()
    {
        // Products are complete before Sum adds them: "600+2*18" adds 36 to 600 and gives 636.
        std::optional<double> value = Factor();
        while (value) {
            if (Take(QLatin1Char('*'))) {
                const auto right = Factor();
                value = right ? std::optional(*value * *right) : std::nullopt;
            } else if (Take(QLatin1Char('/'))) {
                const auto right = Factor();
                // A zero divisor gives no value, so the whole expression counts as invalid.
                value = right && *right != 0 ? std::optional(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<double> Factor()
    {
        if (Take(QLatin1Char('-'))) {
            // Calls itself, so signs may be repeated or follow an operator: "--5" is 5 and "2*-3"
            // is -6.
            const auto value = Factor();
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (Take(QLatin1Char('+')))
            return Factor();
        if (Take(QLatin1Char('('))) {
            const auto value = Sum();
            // A bracket left open makes the expression invalid; it is not closed silently at the
            // end of the text.
            return value && Take(QLatin1Char(')')) ? value : std::nullopt;
        }
        return Number();
    }

    std::optional<double> Number()
    {
        SkipBlanks();
        const qsizetype start = m_at;
        // One separator per number, and no grouping of thousands: "1,234" is 1.234, while
        // "1,234.5" stops before the second separator and Parse refuses the rest.
        bool separator = false;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at];
            if (c.isDigit()) {
                ++m_at;
            } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
                separator = true;
                ++m_at;
            } else {
                break;
            }
        }
        QString digits = m_text.mid(start, m_at - start);
        digits.replace(QLatin1Char(','), QLatin1Char('.'));
        if (digits.isEmpty() || digits == QLatin1String("."))
            return std::nullopt;
        bool ok = false;
        const double value = digits.toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }

    QString m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<double> EvaluateNumberText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return TExpressionParser(text).Parse();
}

TCalcEdit::TCalcEdit(TCalcFormat format, QWidget *parent)
    : QLineEdit(parent)
    , m_format(format)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QAction *calculator = addAction(CalculatorIcon(), QLineEdit::TrailingPosition);
    calculator->setObjectName(QStringLiteral("aCalculator"));
    calculator->setToolTip(QStringLiteral("Kalkulačka"));
    connect(calculator, &QAction::triggered, this, &TCalcEdit::ShowCalculator);
    // Makes text and value agree from the start, which the comparison in Accept depends on.
    SetValue(0);
}

QString TCalcEdit::FormatValue(double value, TCalcFormat format)
{
    // Minus zero equals zero in the comparison and is replaced by plain 0, so no "-0" is shown.
    if (format == TCalcFormat::Exact)
        return FloatToText(value == 0 ? 0.0 : value);
    // Checked again after rounding, as a small negative value such as -0.004 rounds to zero.
    // Halves go to the even neighbour: 2.5 as a whole number shows 2.
    const double shown = RoundHalfEven(value, format == TCalcFormat::Whole ? 0 : 2);
    return FloatToText(shown == 0 ? 0.0 : shown);
}

void TCalcEdit::SetValue(double value)
{
    // Only the text is rounded: a value shown and left unchanged stays as it was.
    m_value = value;
    setText(FormatValue(m_value, m_format));
}

bool TCalcEdit::Accept()
{
    // The text as shown stands for the value itself, not for its rounding.
    if (text() == FormatValue(m_value, m_format)) {
        // An untouched field is accepted too, and the signal is sent with the full value: 1.2345
        // shown with two decimals stays 1.2345.
        emit ValueAccepted(m_value);
        return true;
    }
    const std::optional<double> value = EvaluateNumberText(text());
    if (!value) {
        // The message quotes the typed text, so it has to come before the text is put back to the
        // last value.
        UI().ShowError(QStringLiteral("Zadaná hodnota [%1] není platné číslo.").arg(text()));
        setText(FormatValue(m_value, m_format));
        return false;
    }
    // Only the Whole format rounds the value itself: "7/2" is stored as 4 there, but as 3.5 in the
    // other formats. SetValue also replaces a typed sum by its result.
    SetValue(m_format == TCalcFormat::Whole ? RoundHalfEven(*value, 0) : *value);
    emit ValueAccepted(m_value);
    return true;
}

namespace {

// The pop-up: a display line and the keys; "=" computes, "OK" hands the result over.
class TCalculatorPopup : public QFrame
{
public:
    TCalculatorPopup(TCalcEdit *edit)
        : QFrame(edit, Qt::Popup)
        , m_edit(edit)
    {
        setObjectName(QStringLiteral("CalculatorPopup"));
        // Closing deletes the pop-up, so ShowCalculator makes a new one each time.
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::StyledPanel);
        // Starts with the edit's current text, so a sum begun there can be continued here.
        m_display = new QLineEdit(edit->text(), this);
        m_display->setObjectName(QStringLiteral("edCalculatorDisplay"));
        m_display->setAlignment(Qt::AlignRight);
        auto *grid = new QGridLayout(this);
        grid->setSpacing(2);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->addWidget(m_display, 0, 0, 1, 4);
        const char *const keys[] = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0",
            ",", "(", "+", ")", "C", "=", "OK"};
        // The count must match the keys array. Row 0 holds the display, so the keys start in row
        // 1, four to a row: "*" has index 7 and lands in row 2, column 3.
        for (int i = 0; i < 20; ++i) {
            const QString key = QString::fromLatin1(keys[i]);
            auto *button = new QPushButton(key, this);
            button->setObjectName(QStringLiteral("btnCalc") + key);
            button->setFixedSize(34, 26);
            // Keeps the focus and the text cursor in the display while keys are clicked.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
            grid->addWidget(button, 1 + i / 4, i % 4);
        }
        connect(
            m_display, &QLineEdit::returnPressed, this, [this] { Press(QStringLiteral("OK")); });
    }

    void Press(const QString &key)
    {
        if (key == QLatin1String("C")) {
            m_display->clear();
        } else if (key == QLatin1String("=") || key == QLatin1String("OK")) {
            // Text that cannot be evaluated stays in the display to be corrected, and the pop-up
            // stays open even on "OK".
            const std::optional<double> value = EvaluateNumberText(m_display->text());
            if (value)
                m_display->setText(FloatToText(*value));
            if (key == QLatin1String("OK") && value) {
                // Accept reads the edit's own text, so the result has to be placed there first.
                m_edit->setText(m_display->text());
                m_edit->Accept();
                close();
            }
        } else {
            m_display->insert(key);
        }
        // Still valid after close(): WA_DeleteOnClose deletes the pop-up later, from the event
        // loop.
        m_display->setFocus();
    }

private:
    TCalcEdit *m_edit;
    QLineEdit *m_display;
};

} // namespace

void TCalcEdit::ShowCalculator()
{
    auto *popup = new TCalculatorPopup(this);
    // A pop-up is a window of its own and takes screen coordinates; this point is the edit's lower
    // left corner.
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    popup->findChild<QLineEdit *>()->setFocus();
}
