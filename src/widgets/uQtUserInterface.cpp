// SPDX-License-Identifier: GPL-3.0-or-later
#include "uQtUserInterface.h"

#include "base/uTexts.h"
#include "uFileDialogs.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace {

// Gives the keys back to the widget that had them before a dialog, in the
// window and MDI child it sits in. A cell editor that closes meanwhile hands
// them to the nearest widget around it that can take them (its grid), so the
// window never falls back to the first child of the main window.
class TFocusReturn
{
public:
    TFocusReturn()
    {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            m_chain.emplace_back(w);
        m_window = QApplication::activeWindow();
        if (!m_window && !m_chain.empty())
            m_window = m_chain.front()->window();
    }

    QWidget *Window() const { return m_window; }

    ~TFocusReturn()
    {
        Restore(m_chain, m_window);
        if (m_chain.empty())
            return;
        // Once more when the event that showed the dialog is over, but only when
        // the widget went away meanwhile: anything else that took the keys then
        // (a window opened after the dialog) keeps them.
        QTimer::singleShot(0, qApp, [chain = m_chain, window = m_window] {
            if (!chain.front() || !chain.front()->isVisible())
                Restore(chain, window);
        });
    }

private:
    using TChain = std::vector<QPointer<QWidget>>;

    static void Restore(const TChain &chain, const QPointer<QWidget> &window)
    {
        QWidget *target = nullptr;
        for (const QPointer<QWidget> &w : chain)
            if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                target = w;
                break;
            }
        if (!target)
            return;
        for (const QPointer<QWidget> &w : chain)
            if (auto *child = qobject_cast<QMdiSubWindow *>(w.data()); child && child->mdiArea())
                child->mdiArea()->setActiveSubWindow(child);
        if (window && !window->isActiveWindow())
            window->activateWindow();
        target->setFocus(Qt::ActiveWindowFocusReason);
    }

    TChain m_chain;
    QPointer<QWidget> m_window;
};

} // namespace

void TQtUserInterface::ShowError(const QString &text)
{
    const TFocusReturn focus;
    QMessageBox::critical(focus.Window(), ApplicationTitle(), text);
}

void TQtUserInterface::ShowInformation(const QString &text)
{
    const TFocusReturn focus;
    QMessageBox::information(focus.Window(), ApplicationTitle(), text);
}

void TQtUserInterface::ShowWarning(const QString &text)
{
    const TFocusReturn focus;
    QMessageBox::warning(focus.Window(), ApplicationTitle(), text);
}

bool TQtUserInterface::AskYesNo(const QString &text)
{
    const TFocusReturn focus;
    return QMessageBox::question(
               focus.Window(), ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

QString TQtUserInterface::AskOpenFileName(
    const QString &caption, const QString &folder, const QString &filter)
{
    const TFocusReturn focus;
    return AskFileDialog(focus.Window(), TFileDialogMode::OpenFile, caption, folder, filter);
}

QString TQtUserInterface::AskSaveFileName(
    const QString &caption, const QString &folder, const QString &filter)
{
    const TFocusReturn focus;
    return AskFileDialog(focus.Window(), TFileDialogMode::SaveFile, caption, folder, filter);
}

void TQtUserInterface::BeginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtUserInterface::EndBusy()
{
    QApplication::restoreOverrideCursor();
}
