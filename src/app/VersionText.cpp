/*
 * Assembles the version box's text from a list of lines, with the model name and the year of
 * `today` filled in.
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
        QString(),
        // The voice's licence asks for its attribution.
        QStringLiteral("音声合成：Open JTalk"),
        QStringLiteral("音声：HTS Voice \"Mei\"（MMDAgent Project / 名古屋工業大学）"),
        QStringLiteral("　　　Creative Commons Attribution 3.0"),
    };
    // join puts breaks only between entries, so the last is added; empty entries become blank
    // lines.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
