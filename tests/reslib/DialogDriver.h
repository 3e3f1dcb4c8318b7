#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `answer` on the modal dialog as soon as it is up, the way the
// operator would work it, so tests go through the dialog's real exec.
inline void whenDialogOpens(std::function<void(QDialog *)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no modal dialog is open");
        answer(dialog);
    });
}
