/*
 * Sets the default locale, then loads and installs Qt's Japanese texts once; the application
 * object must already exist.
 */
#include "reslib/JapaneseDialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool useJapaneseDialogs(QString *missing)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // Set only after success, so a failed load is tried again on the next call and a second
    // translator is not installed.
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete t;
        if (missing)
            *missing = folder + QStringLiteral("/qtbase_ja.qm");
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}
