// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMain.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uPaths.h"
#include "base/uTexts.h"
#include "base/uUserInterface.h"
#include "uFrmAbout.h"
#include "uFrmMainDatabase.h"
#include "uFrmMoznosti.h"
#include "widgets/uFrmChild.h"
#include "widgets/uIcons.h"

#include <algorithm>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QUrl>

namespace {

QPointer<TFRMMain> g_main;

} // namespace

TFRMMain *FRMMain()
{
    return g_main.data();
}

TFRMMain::TFRMMain(QWidget *parent)
    : QMainWindow(parent)
    , m_kinds(ChildKinds([this]() -> TDMDatabase & { return Database(); }))
{
    g_main = this;
    setObjectName(QStringLiteral("FRMMain"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(QIcon(LogoPixmap(64)));
    setMinimumSize(580, 590);
    resize(799, 566);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TFRMMain::OnSubWindowActivated);
    BuildMenus();
    BuildStatusBar();
}

TFRMMain::~TFRMMain()
{
    // Children go first: none may outlive the data module it browses.
    m_mdi->viewport()->removeEventFilter(this);
    for (QMdiSubWindow *window : m_mdi->subWindowList())
        delete window;
    m_database = nullptr;
    SetDMDatabase(nullptr);
}

TDMDatabase &TFRMMain::Database() const
{
    if (!m_database)
        throw EKorvelError(QStringLiteral("Není otevřená databáze korpusů."));
    return *m_database;
}

bool TFRMMain::Start()
{
    try {
        InstallDatabase(TDMDatabase::CreateFromSettings());
        DatabaseMenuBuild();
        return true;
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e) + QStringLiteral("\nProgram bude ukončen!"));
        return false;
    }
}

QAction *TFRMMain::AddAction(QMenu *menu, const char *name, const QString &caption,
    const QString &category, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setProperty("category", category);
    action->setProperty("ownShortcut", shortcut);
    action->setToolTip(caption);
    action->setStatusTip(caption);
    menu->addAction(action);
    addAction(action);
    return action;
}

void TFRMMain::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Soubor"));
    file->setObjectName(QStringLiteral("mnSoubor"));
    const QString soubor = QStringLiteral("Soubor");
    const QString ciselniky = QStringLiteral("Ciselniky");
    AddAction(file, "aSouborNarezovyPlan", QStringLiteral("Nářezový plán"), soubor);
    AddAction(file, "aSouborZakazka", QStringLiteral("Zakázky"), soubor);
    AddAction(file, "aSouborSklad", QStringLiteral("Sklad desek"), soubor);
    QMenu *lookups = file->addMenu(QStringLiteral("Číselníky"));
    lookups->setObjectName(QStringLiteral("mnCiselniky"));
    AddAction(lookups, "aCiselnikyKorpus", QStringLiteral("Korpus"), ciselniky);
    AddAction(lookups, "aCiselnikyPrevodnik", QStringLiteral("Převodník korpusů"), ciselniky);
    lookups->addSeparator();
    AddAction(lookups, "aCiselnikyDilce", QStringLiteral("Dílce"), ciselniky);
    AddAction(lookups, "aCiselnikyDilceTyp", QStringLiteral("Typy dílců"), ciselniky);
    AddAction(lookups, "aCiselnikyOlepeni", QStringLiteral("Olepení"), ciselniky);
    file->addSeparator();
    ConnectGuarded(
        AddAction(file, "aSouborDatabaseNovy", QStringLiteral("Vytvořit novou databázi korpusů"),
            soubor, QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, [this] { CreateDatabase(); });
    m_databaseMenu = file->addMenu(QStringLiteral("Databáze"));
    m_databaseMenu->setObjectName(QStringLiteral("mnDatabaze"));
    file->addSeparator();
    connect(AddAction(file, "aSouborKonec", QStringLiteral("Konec"), soubor,
                QKeySequence(Qt::CTRL | Qt::Key_Q)),
        &QAction::triggered, this, &QWidget::close);

    for (TChildKind &kind : m_kinds) {
        auto *action = findChild<QAction *>(kind.actionName);
        action->setEnabled(bool(kind.create));
        const QString name = kind.actionName;
        ConnectGuarded(action, &QAction::triggered, this, [this, name] { OpenChild(name); });
    }

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Okna"));
    m_windowMenu->setObjectName(QStringLiteral("mnOkna"));
    const QString okna = QStringLiteral("Okna");
    connect(
        AddAction(m_windowMenu, "aOknaMaximalizovat", QStringLiteral("Maximalizovat okna"), okna),
        &QAction::triggered, this, [this] { SetChildrenState(Qt::WindowMaximized); });
    connect(
        AddAction(m_windowMenu, "aOknaMinimalizovat", QStringLiteral("Minimalizovat okna"), okna),
        &QAction::triggered, this, [this] { SetChildrenState(Qt::WindowMinimized); });
    connect(AddAction(m_windowMenu, "aOknaPrizpusobit", QStringLiteral("Přizpůsobit okna"), okna),
        &QAction::triggered, this, &TFRMMain::PlaceAllChildren);

    QMenu *settings = menuBar()->addMenu(QStringLiteral("&Nastavení"));
    settings->setObjectName(QStringLiteral("mnNastaveni"));
    ConnectGuarded(AddAction(settings, "aNastaveniMoznosti", QStringLiteral("Možnosti"),
                       QStringLiteral("Nastaveni")),
        &QAction::triggered, this, [this] { ShowOptions(); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("Nápo&věda"));
    help->setObjectName(QStringLiteral("mnNapoveda"));
    const QString napoveda = QStringLiteral("Napoveda");
    ConnectGuarded(AddAction(help, "aNapovedaAplikace", QStringLiteral("O aplikaci"), napoveda),
        &QAction::triggered, this, [this] { ShowAbout(); });
    QAction *manual = AddAction(help, "aNapovedaManual", QStringLiteral("Manuál"), napoveda);
    manual->setToolTip(QString());
    manual->setStatusTip(QString());
    ConnectGuarded(manual, &QAction::triggered, this, [this] { ShowManual(); });
}

void TFRMMain::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    const int widths[] = {100, 350, 100, 50};
    const QString texts[] = {QStringLiteral("Databáze korpusů"), QString(),
        QStringLiteral("Databáze zakázek"), QString()};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        // The captions must stay readable whatever font the desktop gives.
        if (i < 3)
            panel->setFixedWidth(qMax(widths[i], panel->sizeHint().width() + 8));
        bar->addWidget(panel, i == 3 ? 1 : 0);
        m_panels << panel;
    }
}

QString TFRMMain::StatusPanelText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

bool TFRMMain::CloseAllChildren()
{
    m_mdi->closeAllSubWindows();
    // Closed windows must be gone before a data module they browsed is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_mdi->subWindowList().isEmpty();
}

TChildKind *TFRMMain::FindKind(const QString &actionName)
{
    for (TChildKind &kind : m_kinds)
        if (kind.actionName == actionName)
            return &kind;
    return nullptr;
}

const TChildKind *TFRMMain::FindKind(const QString &actionName) const
{
    return const_cast<TFRMMain *>(this)->FindKind(actionName);
}

TFRMChild *TFRMMain::ChildWindow(const QString &actionName) const
{
    const TChildKind *kind = FindKind(actionName);
    return kind ? kind->window.data() : nullptr;
}

void TFRMMain::SetChildFactory(const QString &actionName, TChildFactory create)
{
    TChildKind *kind = FindKind(actionName);
    if (!kind)
        return;
    kind->create = std::move(create);
    if (auto *action = findChild<QAction *>(actionName))
        action->setEnabled(bool(kind->create));
}

void TFRMMain::OpenChild(const QString &actionName)
{
    TChildKind *kind = FindKind(actionName);
    if (!kind || !kind->create)
        return;
    try {
        if (!kind->window) {
            std::unique_ptr<TBusyScope> busy;
            if (kind->busyWhileCreating)
                busy = std::make_unique<TBusyScope>();
            std::unique_ptr<TFRMChild> child(kind->create());
            QMdiSubWindow *window = m_mdi->addSubWindow(child.get());
            window->setAttribute(Qt::WA_DeleteOnClose);
            kind->window = child.release();
            ChildPlace(kind->window);
            ChildMenuAdd(*kind);
        }
        QMdiSubWindow *window = kind->window->SubWindow();
        window->show();
        m_mdi->setActiveSubWindow(window);
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        ChildMenuRemove(*kind);
    }
}

void TFRMMain::ChildPlace(TFRMChild *child)
{
    QMdiSubWindow *window = child ? child->SubWindow() : nullptr;
    if (!window)
        return;
    const QSize client = m_mdi->viewport()->size();
    window->setGeometry(0, 0, qMax(client.width() - 5, window->minimumWidth()),
        qMax(client.height() - 5, window->minimumHeight()));
}

bool TFRMMain::HasWindowItems() const
{
    return std::any_of(m_kinds.begin(), m_kinds.end(),
        [](const TChildKind &kind) { return !kind.menuItem.isNull(); });
}

void TFRMMain::ChildMenuAdd(TChildKind &kind)
{
    TFRMChild *child = kind.window;
    if (!child)
        return;
    ChildMenuRemove(kind);
    if (!m_windowSeparator)
        m_windowSeparator = m_windowMenu->addSeparator();
    for (QAction *item : m_windowMenu->actions())
        item->setChecked(false);
    QAction *item = m_windowMenu->addAction(MenuText(child->windowTitle()));
    item->setCheckable(true);
    item->setChecked(true);
    kind.menuItem = item;
    QPointer<TFRMChild> target(child);
    connect(item, &QAction::triggered, this, [this, target] {
        if (!target || !target->SubWindow())
            return;
        QMdiSubWindow *window = target->SubWindow();
        if (window->isMinimized())
            window->showNormal();
        m_mdi->setActiveSubWindow(window);
        window->raise();
    });
    const QString actionName = kind.actionName;
    connect(child, &TFRMChild::Closed, this, [this, actionName](TFRMChild *closed) {
        TChildKind *closedKind = FindKind(actionName);
        if (closedKind && closedKind->window == closed)
            ChildMenuRemove(*closedKind);
    });
}

void TFRMMain::ChildMenuCheck(const TFRMChild *child)
{
    if (!child)
        return;
    for (TChildKind &kind : m_kinds)
        if (kind.menuItem)
            kind.menuItem->setChecked(kind.window == child);
}

void TFRMMain::ChildMenuRemove(TChildKind &kind)
{
    delete kind.menuItem.data();
    if (!HasWindowItems() && m_windowSeparator) {
        delete m_windowSeparator;
        m_windowSeparator = nullptr;
    }
}

void TFRMMain::PlaceAllChildren()
{
    for (QMdiSubWindow *window : m_mdi->subWindowList()) {
        window->showNormal();
        ChildPlace(qobject_cast<TFRMChild *>(window->widget()));
    }
}

void TFRMMain::SetChildrenState(Qt::WindowStates state)
{
    for (QMdiSubWindow *window : m_mdi->subWindowList()) {
        if (state == Qt::WindowMaximized)
            window->showMaximized();
        else
            window->showMinimized();
    }
}

void TFRMMain::OnSubWindowActivated(QMdiSubWindow *window)
{
    auto *child = window ? qobject_cast<TFRMChild *>(window->widget()) : nullptr;
    ChildMenuCheck(child);
    ShareShortcutsWith(child);
}

void TFRMMain::ShareShortcutsWith(TFRMChild *child)
{
    // The active child's own keys win over the frame's (its Ctrl+N is "new row"),
    // as two equal shortcuts in one window would block each other.
    QList<QKeySequence> taken;
    if (child)
        for (const QAction *action : child->findChildren<QAction *>())
            if (!action->shortcut().isEmpty())
                taken << action->shortcut();
    for (QAction *action : actions()) {
        const auto own = action->property("ownShortcut").value<QKeySequence>();
        if (!own.isEmpty())
            action->setShortcut(taken.contains(own) ? QKeySequence() : own);
    }
}

bool TFRMMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize) {
        const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
        if (!windows.isEmpty() && !windows.first()->isMinimized()
            && !windows.first()->isMaximized())
            PlaceAllChildren();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFRMMain::closeEvent(QCloseEvent *event)
{
    if (!CloseAllChildren()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TFRMMain::ShowOptions()
{
    try {
        TFRMMoznosti dialog(this);
        if (dialog.Load())
            dialog.exec();
    } catch (...) {
        // The dialog reports its own failures; nothing more to tell here.
    }
}

void TFRMMain::ShowAbout()
{
    try {
        TFRMAbout dialog(this);
        dialog.exec();
    } catch (...) {
    }
}

void TFRMMain::ShowManual()
{
    const QString manual = GetProgramFolder() + QStringLiteral("KORVEL-4-CZ.pdf");
    if (!QFileInfo(manual).isFile())
        UI().ShowError(QStringLiteral("Soubor manuálu nebyl nalezen."));
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        UI().ShowError(QStringLiteral("Soubor manuálu %1 nelze otevřít.")
                           .arg(QDir::toNativeSeparators(manual)));
}
