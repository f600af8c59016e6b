// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogWidgets.h"

#include "dataset/uDataset.h"
#include "widgets/uIcons.h"
#include "widgets/uLook.h"

#include <QAction>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>

// Keeps a picture label in step with one dataset field and builds small shared pieces of the
// catalogue windows. SetDataSource connects the dataset's signals to FollowDataset, which reduces
// the current row to a code; ShowCode asks the painter function for the picture and remembers the
// code only if there was one. The label has a fixed size, so it can still be clicked while it has
// no picture. The free functions give what they create to the passed window, bar or parent as its
// owner.
TCodePicture::TCodePicture(
    const QString &objectName, const QSize &size, TPainter painter, QWidget *parent)
    : QLabel(parent)
    , m_size(size)
    , m_painter(std::move(painter))
{
    setObjectName(objectName);
    setFixedSize(size);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void TCodePicture::SetDataSource(TDataset *dataset, const QString &field)
{
    m_dataset = dataset;
    m_field = field;
    const auto follow = [this] { FollowDataset(); };
    connect(dataset, &TDataset::AfterScroll, this, follow);
    connect(dataset, &TDataset::AfterOpen, this, follow);
    connect(dataset, &TDataset::AfterClose, this, follow);
    connect(dataset, &TDataset::RowsReset, this, follow);
    connect(dataset, &TDataset::StateChange, this, follow);
    connect(dataset, &TDataset::DataChange, this, follow);
    FollowDataset();
}

void TCodePicture::FollowDataset()
{
    TDataset *ds = m_dataset;
    // No row hides the picture (-1), whereas a null or missing field reads as code 0, which may
    // have a picture.
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        ShowCode(-1);
        return;
    }
    const TDatasetField *field = ds->FindField(m_field);
    ShowCode(field && !field->IsNull() ? field->AsInteger() : 0);
}

bool TCodePicture::ShowCode(int code)
{
    const QPixmap picture = code < 0 ? QPixmap() : m_painter(code, m_size);
    m_shown = picture.isNull() ? -1 : code;
    setPixmap(picture);
    // The label keeps its place (and its click) while the picture is hidden.
    return !picture.isNull();
}

void TCodePicture::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing the button outside the label cancels the click, as on a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

QAction *KatalogAction(QMainWindow *window, const char *name, const QString &caption, int image,
    const QKeySequence &key)
{
    auto *action = new QAction(ImageListIcon(image), caption, window);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(caption);
    action->setStatusTip(caption);
    action->setEnabled(false);
    // A shortcut works only when its action belongs to a widget; adding it to the window makes the
    // key work without a tool bar or menu entry.
    window->addAction(action);
    return action;
}

QLabel *KatalogSortHint(QWidget *parent)
{
    auto *hint = new QLabel(
        QStringLiteral("Kliknutím na hlavičku tabulky provedete řazení záznamů"), parent);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setContentsMargins(4, 2, 4, 2);
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, LookColor(TLookColor::Hint));
    hint->setPalette(grey);
    return hint;
}

QList<QLabel *> KatalogStatusPanels(QStatusBar *status, const QStringList &captions)
{
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    QList<QLabel *> values;
    // Even panels are captions, odd ones values: two captions give panels 0 to 3, of which 1 and 3
    // are returned. The last value panel gets stretch 1 and takes the remaining width.
    for (int i = 0; i < captions.size() * 2; ++i) {
        const bool value = i % 2;
        auto *panel = new QLabel(value ? QString() : captions[i / 2], status);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setMinimumWidth(value ? 90 : panel->sizeHint().width() + 8);
        status->addWidget(panel, i == captions.size() * 2 - 1 ? 1 : 0);
        if (value)
            values << panel;
    }
    return values;
}
