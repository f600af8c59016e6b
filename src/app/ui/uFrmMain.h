// SPDX-License-Identifier: GPL-3.0-or-later
// The program's frame: an MDI window whose menu opens the working windows,
// switches and creates catalogue databases and offers options, About and the
// manual. It owns the data module and keeps "Okna" in step with its children.
#pragma once

#include "uFrmMainChildren.h"

#include <memory>
#include <QMainWindow>
#include <QPointer>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TDMDatabase;
class TFRMChild;

class TFRMMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFRMMain(QWidget *parent = nullptr);
    ~TFRMMain() override;

    // Makes the data module and fills the status bar and the database menu.
    // On failure the error is shown with "Program bude ukončen!" and false returned.
    bool Start();

    QMdiArea *MdiArea() const { return m_mdi; }
    // The data module the window installed; raises EKorvelError before Start().
    TDMDatabase &Database() const;
    QString StatusPanelText(int panel) const;

    // Fits a child into the client area.
    void ChildPlace(TFRMChild *child);
    void DatabaseMenuBuild();

    // Opens a child window once; a second call brings the first to the front.
    void OpenChild(const QString &actionName);
    TFRMChild *ChildWindow(const QString &actionName) const;
    // Gives a kind its maker and enables its menu item.
    void SetChildFactory(const QString &actionName, TChildFactory create);
    // Opens a registered catalogue by its alias, or creates a new catalogue.
    void OpenDatabase(const QString &alias);
    void CreateDatabase();
    // False when a child refused to close (its pending row could not be saved).
    bool CloseAllChildren();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddAction(QMenu *menu, const char *name, const QString &caption,
        const QString &category, const QKeySequence &shortcut = {});
    void BuildMenus();
    void BuildStatusBar();
    void ShowDatabasePaths();
    void InstallDatabase(std::unique_ptr<TDMDatabase> database);
    void ShowOptions();
    void ShowAbout();
    void ShowManual();
    void PlaceAllChildren();
    void SetChildrenState(Qt::WindowStates state);
    void OnSubWindowActivated(QMdiSubWindow *window);
    void ShareShortcutsWith(TFRMChild *child);
    // The "Okna" item of each open child is the one made for it, kept in its kind.
    void ChildMenuAdd(TChildKind &kind);
    void ChildMenuCheck(const TFRMChild *child);
    void ChildMenuRemove(TChildKind &kind);
    bool HasWindowItems() const;
    TChildKind *FindKind(const QString &actionName);
    const TChildKind *FindKind(const QString &actionName) const;

    QMdiArea *m_mdi = nullptr;
    QMenu *m_databaseMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QAction *m_windowSeparator = nullptr;
    QList<QLabel *> m_panels;
    std::vector<TChildKind> m_kinds;
    // The installed module; the global holds it for the windows not yet given one.
    TDMDatabase *m_database = nullptr;
};

// The one main window of the program, or null.
TFRMMain *FRMMain();
