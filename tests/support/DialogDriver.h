#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace dialogdriver {
template <class T> struct Named {
    using type = T;
};
} // namespace dialogdriver

// Answers the next modal dialog (of type `D`) the way the operator would, so
// that tests go through the dialog's real exec. Looked for at each turn of
// the event loop, which the dialog's own loop keeps turning, for up to
// `attempts` turns; when none comes up, whatever is modal is closed, so the
// test ends, and the test fails.
template <class D = QDialog>
void whenDialogOpens(std::function<void(typename dialogdriver::Named<D>::type *)> answer, int attempts = 1000)
{
    QTimer::singleShot(0, qApp, [answer = std::move(answer), attempts]() mutable {
        D *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<D *>(w); d && d->isVisible() && d->isModal()) {
                    dialog = d;
                    break;
                }
        if (dialog) {
            answer(dialog);
            return;
        }
        if (attempts > 0) {
            whenDialogOpens<D>(std::move(answer), attempts - 1);
            return;
        }
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        QFAIL("no modal dialog came up");
    });
}
