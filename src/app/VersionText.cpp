/*
 * Builds five lines, the third left empty to set the credits apart; join() puts line ends only
 * between them, so the last is added separately.
 */
#include "app/VersionText.h"

QString versionText(const QString &modelName, const QDate &today)
{
    const QStringList lines = {
        QStringLiteral("型番：") + modelName,
        QStringLiteral("バージョン：") + QStringLiteral(MICHIKAZE_VERSION),
        QString(),
        QStringLiteral("配布：michikaze プロジェクト"),
        QStringLiteral("開発：michikaze 開発チーム %1").arg(today.year()),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
