// SPDX-License-Identifier: GPL-3.0-or-later
// "Příprava nářezového plánu": the borderless note shown while the plans are
// computed; its Storno, or closing it, ends plan C's search with the best plan so far.
#pragma once

#include <QWidget>

#include <atomic>
#include <functional>

class QPushButton;

class TFRMNarezovyPlanWait : public QWidget
{
    Q_OBJECT
public:
    TFRMNarezovyPlanWait();
    // Shows the note and lets it paint once.
    void ShowPainted();
    // Runs `work` on another thread while this note takes clicks; raises what the work raised.
    void RunCancellable(const std::function<void()> &work);
    const std::atomic<bool> &CancelFlag() const { return m_cancel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::atomic<bool> m_cancel{false};
    QPushButton *m_storno = nullptr;
};
