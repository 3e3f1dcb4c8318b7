/*
 * Reads a route's file, tests its declared stop count and only then copies the records into the
 * fare table. The order of the tests matters: a count of 0 would also fail the section test and
 * get that test's message instead of its own. A file that ends early can still be loaded, with a
 * warning beside the declared count.
 */
#include "core/operation/RouteLoad.h"

#include "core/fare/FareTable.h"
#include "core/fare/Hy3Reader.h"
#include "core/operation/RouteRules.h"

namespace route {

Result<LoadedRoute> load(FareTable &fares, const QString &fareFolder, const QString &routeName, int section)
{
    const Result<Hy3ReadResult, safefile::Problem> read
        = hy3::readFile(withSeparator(fareFolder) + routeName + QStringLiteral(".hy3"));
    if (!read)
        return Failure { read.error().failure == safefile::Failure::Missing
                ? QStringLiteral("指定した系統のデータがありません...")
                : read.error().description() };
    const Hy3ReadResult &contents = *read;

    const int count = contents.declaredCount;
    if (count == 0)
        return Failure { QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...") };
    if (count == -32768)
        return Failure { QStringLiteral("オーバーフローしました。") };
    // The section must lie below the count: with 30 stops declared, section 29 passes and 30 is
    // refused.
    if (count - 1 < section)
        return Failure { QStringLiteral(
            "指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.") };
    // A route longer than the table is refused whole, before the table is
    // touched, so the loaded route stays as it was.
    if (count > kFareRows)
        return Failure {
            QStringLiteral("データの数が%1件あります。読み込めるのは%2件までです。").arg(count).arg(kFareRows)
        };

    if (const Result<void> copied = fares.copyFrom(contents.records); !copied)
        return Failure { copied.error() };
    LoadedRoute loaded;
    loaded.rowCount = count;
    if (contents.truncated)
        loaded.warning
            = QStringLiteral("データファイルが途中で終わっています。%1件中%2件が完全なデータです。")
                  .arg(count)
                  .arg(contents.completeRecords);
    return loaded;
}

} // namespace route
