// SPDX-License-Identifier: GPL-3.0-or-later
// The wait window: its look, and that it is gone before an error is shown.
#include "base/uErrors.h"
#include "orders/ui/uFrmPrintWait.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// RunWithPrintWait() does not hand out its window, so it is looked for among the top-level
// widgets. Hidden ones are passed over: a window that is closed but not yet deleted counts as
// gone.
TFRMPrintWait *OpenWaitWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *wait = qobject_cast<TFRMPrintWait *>(w); wait && wait->isVisible())
            return wait;
    return nullptr;
}

} // namespace

TEST(FrmPrintWait, BorderlessOnTopWithItsTwoLines)
{
    TFRMPrintWait wait;
    EXPECT_EQ(wait.size(), QSize(346, 131));
    EXPECT_TRUE(wait.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(wait.windowFlags() & Qt::WindowStaysOnTopHint);
    const auto *title = wait.findChild<QLabel *>(QStringLiteral("lblTitle"));
    const auto *line = wait.findChild<QLabel *>(QStringLiteral("lblWait"));
    ASSERT_TRUE(title && line);
    EXPECT_EQ(title->text(), QStringLiteral("Příprava tiskového výstupu"));
    EXPECT_TRUE(title->font().bold());
    // pixelSize() gives -1 for a font set in points, so these checks also require the size to be
    // set in pixels.
    EXPECT_EQ(title->font().pixelSize(), 21);
    EXPECT_EQ(line->text(), QStringLiteral("Prosím čekejte ..."));
    EXPECT_EQ(line->font().pixelSize(), 19);
}

TEST(FrmPrintWait, ShownDuringTheJobAndClosedBeforeItsErrorLeaves)
{
    // Starts as false and is set inside the job, so a job that is never run fails the test.
    bool shownDuring = false;
    RunWithPrintWait(nullptr, [&](const std::function<void()> &pump) {
        pump();
        shownDuring = OpenWaitWindow() != nullptr;
    });
    EXPECT_TRUE(shownDuring);
    EXPECT_EQ(OpenWaitWindow(), nullptr);
    // Starts as true, so the test also fails if the error never reaches the handler.
    bool shownAtError = true;
    try {
        RunWithPrintWait(nullptr, [](const std::function<void()> &) {
            throw EKorvelError(QStringLiteral("Chyba sestavy"));
        });
    } catch (const EKorvelError &) {
        // Looks while the error is being handled, which is where a caller would show its message:
        // by then the wait window must be gone.
        shownAtError = OpenWaitWindow() != nullptr;
    }
    EXPECT_FALSE(shownAtError);
}
