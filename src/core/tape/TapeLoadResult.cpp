/*
 * Words the outcome of an announcement file load as Japanese text for the operator, chosen by
 * status.
 */
#include "core/tape/TapeLoadResult.h"

QString TapeLoadResult::describe() const
{
    switch (status) {
    case Status::Loaded:
        return QString();
    case Status::NotFound:
        return QStringLiteral("放送用データ %1 が見つかりません").arg(fileName);
    case Status::Unreadable:
        return reason.isEmpty()
            ? QStringLiteral("放送用データ %1 を読み込めません").arg(fileName)
            : QStringLiteral("放送用データ %1 を読み込めません: %2").arg(fileName, reason);
    case Status::Empty:
        return QStringLiteral("放送用データ %1 にデータがありません").arg(fileName);
    case Status::BadRecord:
        // Each arg() fills the lowest-numbered marker left, so the calls must keep the order name,
        // line, reason.
        return QStringLiteral("放送用データ %1 の %2 行目が正しくありません: %3")
            .arg(fileName)
            .arg(line)
            .arg(reason);
    }
    return QString();
}
