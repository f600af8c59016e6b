// SPDX-License-Identifier: GPL-3.0-or-later
// What the carcass and parts catalogue windows share: the picture of a code
// field (orientation, joint) that follows its dataset and opens its dialog on
// a click, the tool bar actions, the grey hint and the status panels.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QAction;
class QMainWindow;
class QStatusBar;
class TDataset;

class TCodePicture : public QLabel
{
    Q_OBJECT
public:
    // The picture of a code; a null pixmap hides the picture.
    using TPainter = std::function<QPixmap(int code, const QSize &size)>;
    TCodePicture(
        const QString &objectName, const QSize &size, TPainter painter, QWidget *parent = nullptr);
    // Follows the field of the dataset's current row (null reads as 0).
    void SetDataSource(TDataset *dataset, const QString &field);
    // Shows the picture of the code; false when it has none (and hides it).
    bool ShowCode(int code);
    // The code the picture shows, -1 while hidden.
    int ShownCode() const { return m_shown; }

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void FollowDataset();
    QSize m_size;
    TPainter m_painter;
    QPointer<TDataset> m_dataset;
    QString m_field;
    int m_shown = -1;
};

// A tool bar action of a catalogue window, disabled until the window's
// enabling function runs.
QAction *KatalogAction(QMainWindow *window, const char *name, const QString &caption, int image,
    const QKeySequence &key = QKeySequence());
// "Kliknutím na hlavičku tabulky provedete řazení záznamů" in grey.
QLabel *KatalogSortHint(QWidget *parent);
// Pairs of a caption panel and a value panel ("Aktuální režim", …); the value
// panels are returned in order, named StatusPanel1, 3, 5 …
QList<QLabel *> KatalogStatusPanels(QStatusBar *status, const QStringList &captions);
