#include "announce/speech/MecabDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace mecabdic {
namespace {

const QString kIpadicUtf8 = QStringLiteral("ipadic-utf8");

QString dicdirOf(const QString &rc)
{
    QFile file(rc);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    static const QRegularExpression entry(QStringLiteral("^\\s*dicdir\\s*=\\s*(.*?)\\s*$"));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QRegularExpressionMatch m = entry.match(in.readLine());
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

bool holdsDictionary(const QString &dir)
{
    return QFileInfo(dir + QStringLiteral("/sys.dic")).isFile()
        && QFileInfo(dir + QStringLiteral("/dicrc")).isFile();
}

} // namespace

QString rcFile()
{
    const QString fromEnv = qEnvironmentVariable("MECABRC");
    for (const QString &rc :
        { fromEnv, QStringLiteral("/etc/mecabrc"), QStringLiteral("/usr/local/etc/mecabrc") }) {
        if (!rc.isEmpty() && QFileInfo(rc).isFile())
            return rc;
    }
    return QString();
}

QStringList candidates()
{
    QStringList dirs;
    const QString configured = dicdirOf(rcFile());
    if (!configured.isEmpty()) {
        dirs << QFileInfo(configured).absolutePath() + QLatin1Char('/') + kIpadicUtf8;
        dirs << configured;
    }
#ifdef MICHIKAZE_MECAB_DICDIR
    dirs << QStringLiteral(MICHIKAZE_MECAB_DICDIR) + QLatin1Char('/') + kIpadicUtf8;
#endif
    dirs << QStringLiteral("/var/lib/mecab/dic/") + kIpadicUtf8;
    QStringList found;
    for (const QString &dir : dirs) {
        const QString clean = QDir::cleanPath(dir);
        if (!found.contains(clean) && holdsDictionary(clean))
            found << clean;
    }
    return found;
}

} // namespace mecabdic
