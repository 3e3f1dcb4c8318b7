/*
 * Checks route::load() directly, on small fare files built in memory and written to a temporary
 * folder. A test writes "<route>.hy3", loads it into a FareTable and then looks at both the
 * returned Result and the table, since a refusal must leave the table alone and a success must
 * fill it. The refusals are compared by their exact text, while a file that ends too early still
 * loads and only carries a warning.
 */
#include "core/fare/FareTable.h"
#include "core/operation/RouteLoad.h"
#include "support/Hy3Bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The expected messages are written out in full, so a change of wording in the program has to be
// made here as well. messagesAreRecorded() in the headless tests expects this same text.
const QString kMissing = QStringLiteral("指定した系統のデータがありません...");
const QString kNoRecords = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kOverflow = QStringLiteral("オーバーフローしました。");
// The line break and the two spaces after it belong to the message and are compared too.
const QString kSectionPast
    = QStringLiteral("指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.");

// The file is closed when the function returns, so all bytes are on hand before route::load()
// opens it.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// Route setting's reading and checking of the fare file, without a window.
class TestRouteLoad : public QObject {
    Q_OBJECT
private slots:
    // One row for each kind of file and section. The first argument of testhy3::file() is the
    // count declared in the file, the second the number of records really there.
    void outcome_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("message"); // empty: the route is set
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("warning");
        const QByteArray ten = testhy3::file(10, 10);
        QTest::newRow("first section") << ten << 1 << QString() << 10 << QString();
        // The section must stay below the count: of 10 records, section 9 is accepted and section
        // 10 is already refused.
        QTest::newRow("last section") << ten << 9 << QString() << 10 << QString();
        QTest::newRow("section equal to the count") << ten << 10 << kSectionPast << 0 << QString();
        QTest::newRow("section 300 of 10") << ten << 300 << kSectionPast << 0 << QString();
        QTest::newRow("no records") << testhy3::file(0, 0) << 1 << kNoRecords << 0 << QString();
        QTest::newRow("empty file reads as 0") << QByteArray() << 1 << kNoRecords << 0 << QString();
        // One byte is not a whole count, so its 5 is not used and the file is treated like an
        // empty one.
        QTest::newRow("count cut in half reads as 0")
            << QByteArray(1, '\x05') << 1 << kNoRecords << 0 << QString();
        // -32768 is the lowest signed 16-bit value and has a message of its own. The -5 below
        // falls under the section rule instead, because section 1 is not less than -5.
        QTest::newRow("overflow") << testhy3::file(-32768, 1) << 1 << kOverflow << 0 << QString();
        QTest::newRow("other negative count") << testhy3::file(-5, 0) << 1 << kSectionPast << 0 << QString();
        QTest::newRow("301 fit the table") << testhy3::file(301, 301) << 300 << QString() << 301 << QString();
        QTest::newRow("302 are refused")
            << testhy3::file(302, 302) << 1
            << QStringLiteral("データの数が302件あります。読み込めるのは301件までです。") << 0 << QString();
        // The limit is applied to the declared count before the records are looked at; otherwise
        // this file would load with the warning about a short file.
        QTest::newRow("302 declared, 1 there, still refused")
            << testhy3::file(302, 1) << 1
            << QStringLiteral("データの数が302件あります。読み込めるのは301件までです。") << 0 << QString();
        // Cutting 100 bytes leaves records 1 and 2 whole. The route is set all the same, rowCount
        // keeps the declared 3, and the warning names 2 complete records.
        QByteArray cut = testhy3::file(3, 3);
        cut.chop(100); // inside the third record
        QTest::newRow("truncated")
            << cut << 1 << QString() << 3
            << QStringLiteral("データファイルが途中で終わっています。3件中2件が完全なデータです。");
        QTest::newRow("ends between records")
            << testhy3::file(3, 1) << 2 << QString() << 3
            << QStringLiteral("データファイルが途中で終わっています。3件中1件が完全なデータです。");
    }
    void outcome()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, section);
        QFETCH(QString, message);
        QFETCH(int, rowCount);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        write(dir.filePath("12.hy3"), bytes);
        FareTable fares;
        const Result<route::LoadedRoute> loaded
            = route::load(fares, dir.path(), QStringLiteral("12"), section);
        // After a refusal only the error can be read, so the test ends here. Row 1 must still
        // equal a default record, which shows that nothing was copied into the new table.
        if (!message.isEmpty()) {
            QVERIFY(!loaded);
            QCOMPARE(loaded.error(), message);
            QCOMPARE(fares.row(1), FareRecord());
            return;
        }
        // The message argument can be evaluated even when the check passes, so error() is asked
        // only of a failed result.
        QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error()));
        QCOMPARE(loaded->rowCount, rowCount);
        QCOMPARE(loaded->warning, warning);
        // Record 1 is complete in each row that succeeds, even in the file with 1 of 3 records, so
        // its fields can be compared in all of them.
        QCOMPARE(fares.row(1).Chimei, QStringLiteral("S1"));
        QCOMPARE(int(fares.row(1).SeiriNum), 1);
        QCOMPARE(int(fares.row(1).fare(150)), testhy3::fareOf(1, 150));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        FareTable fares;
        const auto loaded = route::load(fares, dir.path(), QStringLiteral("99"), 1);
        QVERIFY(!loaded);
        QCOMPARE(loaded.error(), kMissing);
    }

    // A name that is there but cannot be read gives the system's reason,
    // not "no data".
    void folderInTheWay()
    {
        QTemporaryDir dir;
        // A folder in place of the file exists but cannot be opened for reading, whatever
        // permissions the user running the tests has.
        QVERIFY(QDir(dir.path()).mkdir("12.hy3"));
        FareTable fares;
        const auto loaded = route::load(fares, dir.path(), QStringLiteral("12"), 1);
        QVERIFY(!loaded);
        QVERIFY(!loaded.error().isEmpty());
        QVERIFY(loaded.error() != kMissing);
    }

    // The folder may come with or without a closing slash; the headless tests keep it in the
    // options in both forms. Either way 7.hy3 must be found.
    void folderSeparator_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("without separator") << "";
        QTest::newRow("with slash") << "/";
    }
    void folderSeparator()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        write(dir.filePath("7.hy3"), testhy3::file(2, 2));
        FareTable fares;
        const auto loaded = route::load(fares, dir.path() + suffix, QStringLiteral("7"), 1);
        QVERIFY(loaded.ok());
        QCOMPARE(loaded->rowCount, 2);
    }

    // A refused file leaves the route loaded before as it was; a set one
    // replaces it whole.
    void refusalKeepsTheTable()
    {
        QTemporaryDir dir;
        write(dir.filePath("1.hy3"), testhy3::file(5, 5));
        write(dir.filePath("2.hy3"), testhy3::file(302, 302));
        write(dir.filePath("3.hy3"), testhy3::file(2, 2));
        FareTable fares;
        QVERIFY(route::load(fares, dir.path(), "1", 1).ok());
        QVERIFY(!route::load(fares, dir.path(), "2", 1).ok());
        QCOMPARE(fares.row(5).Chimei, QStringLiteral("S5"));
        QVERIFY(route::load(fares, dir.path(), "3", 1).ok());
        QCOMPARE(fares.row(2).Chimei, QStringLiteral("S2"));
        // The first route had 5 records and this one has 2, so row 3 must be back to a default
        // record and not show the old stop S3.
        QCOMPARE(fares.row(3), FareRecord());
    }
};

QTEST_MAIN(TestRouteLoad)
#include "tst_route_load.moc"
