/*
 * Builds an ordered list of folders that hold a compiled MeCab dictionary. The settings file found
 * by rcFile yields a dicdir path, from which candidates derives its first guesses; fixed paths
 * follow, and only folders that pass a check on disk are kept. Nothing is cached, so a call looks
 * at the files again.
 */
#include "announce/speech/MecabDictionary.h"

#include "core/files/SafeFile.h"
#include "core/text/Lines.h"

#include <QDir>
#include <QFileInfo>

namespace mecabdic {
namespace {

const QString kIpadicUtf8 = QStringLiteral("ipadic-utf8");
// A mecabrc is a few lines of settings.
constexpr qint64 kMaxRcBytes = 64 * 1024;

// The value of the first "dicdir = ..." line, blanks around it left out.
QString dicdirOf(const QString &rc)
{
    if (rc.isEmpty())
        return QString();
    const safefile::ReadResult file = safefile::readFile(rc, kMaxRcBytes);
    if (!file.ok())
        return QString();
    for (const QString &line : textlines::split(QString::fromUtf8(file.bytes))) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).first(equals).trimmed() == u"dicdir")
            return line.mid(equals + 1).trimmed();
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
    // MECABRC wins only when it names an existing file; unset or stale, it falls through to the
    // system paths.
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
        // With dicdir /var/lib/mecab/dic/debian the first guess is the sibling
        // /var/lib/mecab/dic/ipadic-utf8, ahead of the configured folder itself.
        dirs << QFileInfo(configured).absolutePath() + QLatin1Char('/') + kIpadicUtf8;
        dirs << configured;
    }
#ifdef MICHIKAZE_MECAB_DICDIR
    dirs << QStringLiteral(MICHIKAZE_MECAB_DICDIR) + QLatin1Char('/') + kIpadicUtf8;
#endif
    dirs << QStringLiteral("/var/lib/mecab/dic/") + kIpadicUtf8;
    QStringList found;
    for (const QString &dir : dirs) {
        // Cleaned before the comparison, so that two spellings of one path are listed once.
        const QString clean = QDir::cleanPath(dir);
        if (!found.contains(clean) && holdsDictionary(clean))
            found << clean;
    }
    return found;
}

} // namespace mecabdic
