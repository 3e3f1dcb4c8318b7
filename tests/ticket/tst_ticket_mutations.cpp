#include "core/ticket/TicketPainter.h"
#include "core/ticket/TicketPlugin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

// The plug-in reader takes files from anywhere: about a thousand damaged
// forms of the two samples must each be read or refused, quickly, and a
// damaged plug-in that is still read must draw without harm.
class TestTicketMutations : public QObject {
    Q_OBJECT

    static QByteArray sample(const char *name)
    {
        QFile f(QStringLiteral(MICHIKAZE_TICKET_SAMPLES "/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A JSON value of another type than `v`, chosen by `pick`.
    static QJsonValue retyped(const QJsonValue &v, quint32 pick)
    {
        const QJsonValue others[] = { QJsonValue(QJsonValue::Null), QJsonValue(true), QJsonValue(-1),
            QJsonValue(1e300), QJsonValue(2147483648.0), QJsonValue(0.5),
            QJsonValue(QStringLiteral("{seiri:99}")), QJsonValue(QString(5000, u'x')),
            QJsonValue(QJsonArray { 1, "a" }), QJsonValue(QJsonObject { { "type", "text" } }) };
        QJsonValue out = others[pick % std::size(others)];
        return out.type() == v.type() ? QJsonValue(QJsonValue::Null) : out;
    }

    // Changes one member somewhere in the document: retyped, duplicated
    // into another object, or removed.
    static QJsonObject mutateMember(QJsonObject o, QRandomGenerator &random, int depth = 0)
    {
        if (o.isEmpty())
            return o;
        const QStringList keys = o.keys();
        const QString key = keys.at(int(random.bounded(quint32(keys.size()))));
        QJsonValue v = o.value(key);
        const quint32 what = random.bounded(4u);
        if (depth < 3 && v.isObject() && what < 2) {
            o[key] = mutateMember(v.toObject(), random, depth + 1);
        } else if (depth < 3 && v.isArray() && !v.toArray().isEmpty() && what < 2) {
            QJsonArray a = v.toArray();
            const int i = int(random.bounded(quint32(a.size())));
            a[i] = a.at(i).isObject() ? QJsonValue(mutateMember(a.at(i).toObject(), random, depth + 1))
                                      : retyped(a.at(i), random.generate());
            o[key] = a;
        } else if (what == 2) {
            o.remove(key);
        } else {
            o[key] = retyped(v, random.generate());
        }
        return o;
    }

    static QByteArray mutate(const QByteArray &bytes, QRandomGenerator &random, int kind)
    {
        QByteArray out = bytes;
        switch (kind) {
        case 0: { // byte flips
            const int flips = 1 + int(random.bounded(8u));
            for (int i = 0; i < flips; ++i)
                out[int(random.bounded(quint32(out.size())))] ^= char(1 << random.bounded(8u));
            return out;
        }
        case 1: // truncation
            return out.left(int(random.bounded(quint32(out.size()))));
        case 2: { // a member duplicated in the text, so the document names it twice
            const int start = out.indexOf('"', int(random.bounded(quint32(out.size()))));
            const int end = start < 0 ? -1 : out.indexOf(',', start);
            if (start < 0 || end < 0)
                return out;
            out.insert(end + 1, out.mid(start, end - start + 1));
            return out;
        }
        default: // a member retyped, removed or moved
            return QJsonDocument(mutateMember(QJsonDocument::fromJson(bytes).object(), random)).toJson();
        }
    }

private slots:
    void thousandMutations()
    {
        const QByteArray samples[] = { sample("ticket-plain.4SP"), sample("ticket-barcode.4SP") };
        for (const QByteArray &s : samples)
            QVERIFY(ticket::parseTicketPlugin(s, QString()).ok());

        QRandomGenerator random(20081231); // the same mutations every run
        QImage canvas(300, 120, QImage::Format_ARGB32_Premultiplied);
        const ticket::TicketFields fields { QStringLiteral("市役所前"), QStringLiteral("12-31-2008"),
            QStringLiteral("08:05:09"), 12, 7, 3, QStringLiteral("みちかぜ交通") };
        int read = 0, refused = 0;
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < 1000; ++n) {
            const QByteArray bytes = mutate(samples[n % 2], random, (n / 2) % 4);
            const ticket::PluginRead result = ticket::parseTicketPlugin(bytes, QString());
            if (!result.ok()) {
                QVERIFY(!result.error.isEmpty());
                ++refused;
                continue;
            }
            ++read;
            const PlgInfo &info = result.plugin->info;
            QVERIFY(info.PrevWidth >= 1 && info.PrevWidth <= ticket::kMaxPreviewSize);
            QVERIFY(info.PrevHeight >= 1 && info.PrevHeight <= ticket::kMaxPreviewSize);
            QCOMPARE(info.CorpCount, qint32(result.plugin->companies.size()));
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            ticket::drawTicket(*result.plugin, painter, fields);
        }
        // A hang guard, not a speed figure: the reader must never stall.
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        // Both outcomes occur, so the mutations reach past the first check.
        QVERIFY(read > 50);
        QVERIFY(refused > 50);
        qInfo("%d read, %d refused in %lld ms", read, refused, clock.elapsed());
    }
};

QTEST_MAIN(TestTicketMutations)
#include "tst_ticket_mutations.moc"
