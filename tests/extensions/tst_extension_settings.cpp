/*
 * Checks the extension settings as values in memory, as INI text and as a file on disk. Values are
 * set by name and read back in one canonical spelling, and a refusal must leave the settings as
 * they were. The file tests build contents, serialise and parse them, or feed the parser damaged
 * bytes and look for the reason it gives. The last ones work on real paths in temporary
 * directories, where a missing file, a damaged one and a readable one must be told apart, and
 * where a save has to survive its process being killed.
 */
#include "core/extensions/ExtensionSettingsFile.h"
#include "core/files/SafeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the rows for the slot of the same name without that ending, so the two must be renamed
// together.
class TestExtensionSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultsAreOff()
    {
        // Nothing is loaded here, so these are the values a run has when there is no extension
        // settings file and no override.
        const ext::ExtensionSettings s;
        QVERIFY(!s.paging && !s.icFare && !s.resume);
        QCOMPARE(s.childFare, ext::ChildFare::Off);
        QCOMPARE(s.pagingSeconds, 3);
        QCOMPARE(s.alternateSeconds, 3);
        QCOMPARE(s.text("keys.next"), QStringLiteral("Space, Right"));
        QCOMPARE(s.text("keys.reset"), QStringLiteral("Return, Enter"));
        QCOMPARE(s.text("keys.tapeStop"), QStringLiteral("Esc"));
        QCOMPARE(s.text("keys.stopRequest"), QStringLiteral("Z"));
        // The default keys must not clash among themselves. The clash test further down relies on
        // this, since it changes one action and blames the conflict on that.
        QVERIFY(!s.conflict());
        // Every action of the keyboard and every other setting, once.
        QCOMPARE(ext::ExtensionSettings::names().size(), 24 + 14);
        // The JSON has one entry per name, 38 in all. A setting added to the names but not to the
        // JSON, or the other way round, breaks one of the two counts.
        QCOMPARE(s.toJson().size(), 24 + 14);
        QCOMPARE(s.zoom, 1.0);
        QVERIFY(!s.ledLook);
        QCOMPARE(s.text("fareCycle"), QStringLiteral("cash, child, ic, childIc"));
        QCOMPARE(s.fareCaption, ext::FareCaption::Lamps);
        QVERIFY(!s.pageIndicator && !s.stopRequestVoice);
        QCOMPARE(s.stopRequestPhrase, QStringLiteral("次、止まります。"));
    }

    // The third column holds the text read back after setting, which may differ from the text
    // given. Because an empty one means a refusal, a setting that accepts an empty value cannot be
    // tested as a row here.
    void set_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("paging on") << "paging"
                                   << "true"
                                   << "true";
        // Booleans are spelt true or false; neither this word nor the digit 1, tried further down,
        // is taken for true.
        QTest::newRow("paging not a boolean") << "paging"
                                              << "yes"
                                              << "";
        // The two accepted rows are the ends of the range, 1 and 10 seconds; the two refused ones,
        // 0 and 11, lie directly outside it.
        QTest::newRow("seconds 1") << "pagingSeconds"
                                   << "1"
                                   << "1";
        QTest::newRow("seconds 10") << "alternateSeconds"
                                    << "10"
                                    << "10";
        QTest::newRow("seconds 0") << "pagingSeconds"
                                   << "0"
                                   << "";
        QTest::newRow("seconds 11") << "alternateSeconds"
                                    << "11"
                                    << "";
        QTest::newRow("child alternate") << "childFare"
                                         << "alternate"
                                         << "alternate";
        QTest::newRow("child only") << "childFare"
                                    << "only"
                                    << "only";
        QTest::newRow("child unknown") << "childFare"
                                       << "half"
                                       << "";
        // Key names are accepted in any case and without a space after the comma, then written
        // back in the standard form, so "space,right" is read back as "Space, Right".
        QTest::newRow("key names canonical") << "keys.next"
                                             << "space,right"
                                             << "Space, Right";
        QTest::newRow("keypad name") << "keys.back"
                                     << "F12"
                                     << "F12";
        QTest::newRow("not a key") << "keys.back"
                                   << "Foo"
                                   << "";
        // No comma stands between the two, so this is a single entry made of two presses in a row
        // and not two alternatives. An entry has to be one press.
        QTest::newRow("two keys at once") << "keys.back"
                                          << "Ctrl+A Ctrl+B"
                                          << "";
        // From here to the row with Left and F11 come the keys that no action may take. The
        // settings refuse them on entry, so a key the program needs for itself cannot be bound
        // twice.
        QTest::newRow("F11: full screen") << "keys.next"
                                          << "F11"
                                          << "";
        QTest::newRow("Tab") << "keys.next"
                             << "Tab"
                             << "";
        QTest::newRow("Shift+Tab") << "keys.next"
                                   << "Shift+Tab"
                                   << "";
        // Qt reports Shift+Tab as a key of its own, Backtab. Both spellings have to be refused, or
        // the second would be a way round the first.
        QTest::newRow("Backtab") << "keys.next"
                                 << "Backtab"
                                 << "";
        QTest::newRow("Ctrl+0") << "keys.digit0"
                                << "Ctrl+0"
                                << "";
        // The plus after the last separator is the key itself. A reader that splits the name at
        // every plus sign would lose it.
        QTest::newRow("Ctrl++") << "keys.route"
                                << "Ctrl++"
                                << "";
        QTest::newRow("Ctrl+=, zoom in too") << "keys.route"
                                             << "Ctrl+="
                                             << "";
        QTest::newRow("Ctrl+-") << "keys.route"
                                << "Ctrl+-"
                                << "";
        // One reserved key refuses the whole list. The free key before it is not kept either, as
        // the comparison with the earlier settings shows.
        QTest::newRow("a reserved key among free ones") << "keys.back"
                                                        << "Left, F11"
                                                        << "";
        // The reservation covers exact combinations: Ctrl+0 is taken while Ctrl+1 is free, and F11
        // is taken while Shift+F11 is free.
        QTest::newRow("Ctrl+1 is free") << "keys.digit1"
                                        << "Ctrl+1"
                                        << "Ctrl+1";
        QTest::newRow("Shift+F11 is free") << "keys.next"
                                           << "Shift+F11"
                                           << "Shift+F11";
        QTest::newRow("unknown action") << "keys.fly"
                                        << "A"
                                        << "";
        QTest::newRow("unknown setting") << "fly"
                                         << "2"
                                         << "";
        // The number is parsed and written afresh, so the trailing zero of 2.50 is dropped.
        QTest::newRow("zoom 2.5") << "zoom"
                                  << "2.50"
                                  << "2.5";
        QTest::newRow("zoom 6") << "zoom"
                                << "6"
                                << "6";
        // 1.3 lies inside the range of 1 to 6 but is not one of the steps, so a range check alone
        // would not be enough.
        QTest::newRow("zoom off the steps") << "zoom"
                                            << "1.3"
                                            << "";
        QTest::newRow("zoom below 1") << "zoom"
                                      << "0.75"
                                      << "";
        QTest::newRow("zoom above 6") << "zoom"
                                      << "6.25"
                                      << "";
        // Qt's number parser accepts this word as a floating-point value, and comparisons with it
        // are false. A check that merely asks whether the value is too small or too large would
        // let it through.
        QTest::newRow("zoom not a number") << "zoom"
                                           << "nan"
                                           << "";
        QTest::newRow("LED look on") << "ledLook"
                                     << "true"
                                     << "true";
        // A comma in a file name is an ordinary character. This value must not be split the way
        // the key lists and the fare cycle are.
        QTest::newRow("chime file") << "stopRequestChime"
                                    << "/tmp/a, b.wav"
                                    << "/tmp/a, b.wav";
        // Order and times are kept while the spacing is made uniform: "ic : 5" becomes "ic:5", and
        // child, given without a time, is written without one.
        QTest::newRow("cycle reordered, times canonical") << "fareCycle"
                                                          << "ic : 5,cash,childIc:10, child"
                                                          << "ic:5, cash, childIc:10, child";
        // The cycle has to name the four views once each. The next rows break this in turn: one
        // view missing, one doubled in place of another, and one doubled on top of a complete set.
        QTest::newRow("cycle lacks a view") << "fareCycle"
                                            << "cash, child, ic"
                                            << "";
        // Four entries, so a check of the count would pass; cash is there twice and childIc not at
        // all.
        QTest::newRow("cycle repeats a view") << "fareCycle"
                                              << "cash, child, ic, cash"
                                              << "";
        QTest::newRow("cycle has five views") << "fareCycle"
                                              << "cash, child, ic, childIc, cash"
                                              << "";
        QTest::newRow("cycle unknown view") << "fareCycle"
                                            << "cash, child, ic, icChild"
                                            << "";
        // A time, if written, must lie between 1 and 10 as for the other seconds. Leaving the time
        // out is the way to give a view none of its own.
        QTest::newRow("cycle time 0") << "fareCycle"
                                      << "cash:0, child, ic, childIc"
                                      << "";
        QTest::newRow("cycle time 11") << "fareCycle"
                                       << "cash, child:11, ic, childIc"
                                       << "";
        QTest::newRow("cycle time not a number") << "fareCycle"
                                                 << "cash:x, child, ic, childIc"
                                                 << "";
        QTest::newRow("caption strip") << "fareCaption"
                                       << "strip"
                                       << "strip";
        QTest::newRow("caption colour") << "fareCaption"
                                        << "colour"
                                        << "colour";
        QTest::newRow("caption unknown") << "fareCaption"
                                         << "color"
                                         << "";
        QTest::newRow("page indicator") << "pageIndicator"
                                        << "true"
                                        << "true";
        QTest::newRow("voice on") << "stopRequestVoice"
                                  << "true"
                                  << "true";
        QTest::newRow("voice not a boolean") << "stopRequestVoice"
                                             << "1"
                                             << "";
        QTest::newRow("phrase trimmed") << "stopRequestPhrase"
                                        << " 次、停車します。 "
                                        << "次、停車します。";
        // Trimming comes before the check for emptiness, so two spaces count as no phrase.
        QTest::newRow("phrase empty") << "stopRequestPhrase"
                                      << "  "
                                      << "";
    }
    void set()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        ext::ExtensionSettings s;
        // Kept to prove that a refused value changes nothing, not even part of a list that was
        // read before the bad entry.
        const ext::ExtensionSettings before = s;
        const Result<void> set = s.set(name, value);
        if (stored.isEmpty()) {
            QVERIFY(!set.ok());
            QVERIFY(!set.error().isEmpty());
            QVERIFY(s == before);
        } else {
            // The error is asked for only when there is one, because the message argument may be
            // evaluated even if the check passes.
            QVERIFY2(set.ok(), qPrintable(set.ok() ? QString() : set.error()));
            QCOMPARE(s.text(name), stored);
        }
    }

    // Setting a key checks that one setting alone, so B is accepted here although another action
    // has it. The clash shows up when conflict() compares the actions, so callers must ask for it
    // after their last change. The message names the other action as the panel labels it.
    void sharedKeyIsAConflict()
    {
        ext::ExtensionSettings s;
        QVERIFY(s.set("keys.next", "B").ok());
        const auto clash = s.conflict();
        QVERIFY(clash);
        QVERIFY(clash->contains(QStringLiteral("表示消去")));
    }

    void fileLayout()
    {
        ext::SettingsFileContents c;
        c.settings.paging = true;
        // The comma makes the writer put quotes around this value, while the comma in a key list
        // stays bare, as the expected lines below show.
        c.settings.stopRequestChime = QStringLiteral("/音/チャイム, 1.wav");
        // The route number is text, not a number: the leading zero of 012 has to reach the file.
        c.lastStop = ext::ResumePoint { QStringLiteral("012"), QStringLiteral("3"), 5, 2, true };
        const QString text = QString::fromUtf8(ext::serializeSettingsFile(c));
        // The order of groups and entries is part of the layout, so the start of the text is
        // compared literally, with the settings at their defaults written out too.
        QVERIFY(text.startsWith(QStringLiteral("[General]\npaging=true\npagingSeconds=3\n")));
        QVERIFY(text.contains(QStringLiteral("\nchildFare=off\n")));
        QVERIFY(text.contains(QStringLiteral("\nstopRequestChime=\"/音/チャイム, 1.wav\"\n")));
        QVERIFY(text.contains(QStringLiteral("\n[keys]\ndigit0=0\n")));
        QVERIFY(text.contains(QStringLiteral("\nnext=Space, Right\n")));
        QVERIFY(text.contains(
            QStringLiteral("\n[lastStop]\nrouteNo=012\nsection=3\ncurRow=5\nbacklight=2\nlateNight=true\n")));
    }

    void readsWhatItWrites()
    {
        ext::SettingsFileContents c;
        c.settings.childFare = ext::ChildFare::Only;
        // The comma is both a key here and the separator of key lists, so it must be written in a
        // way that reads back as one key followed by Right.
        c.settings.keys["next"] = { QStringLiteral(","), QStringLiteral("Right") };
        // An action without keys has to come back without keys. If the writer left the entry out,
        // reading would bring the default key back.
        c.settings.keys["blank"] = {};
        // Blanks at both ends, quotes and a backslash each need protection in an INI value;
        // unprotected, the blanks would be trimmed and the backslash could be taken for an escape.
        c.settings.stopRequestChime = QStringLiteral(" \"quoted\"\\path ");
        // The number beside a view is its own time in seconds, and 0 means that it has none.
        c.settings.fareCycle = { { ext::FareKind::ChildIc, 4 }, { ext::FareKind::Cash, 0 },
            { ext::FareKind::Ic, 10 }, { ext::FareKind::Child, 0 } };
        c.settings.fareCaption = ext::FareCaption::Strip;
        c.settings.pageIndicator = true;
        c.settings.stopRequestVoice = true;
        c.settings.stopRequestPhrase = QStringLiteral("次は, \"停車\" します");
        c.lastStop = ext::ResumePoint { QStringLiteral("7"), QStringLiteral("1"), 0, 0, false };
        // Groups the settings do not know are carried through load and save, so that saving does
        // not drop what somebody else put in the file.
        c.others[QStringLiteral("zoom")].insert(QStringLiteral("factor"), QStringLiteral("2"));
        const ext::SettingsFileLoad back = ext::parseSettingsFile(ext::serializeSettingsFile(c));
        QCOMPARE(back.status, ext::SettingsFileLoad::Ok);
        QVERIFY(back.contents.settings == c.settings);
        QVERIFY(back.contents.lastStop == c.lastStop);
        QCOMPARE(back.contents.others, c.others);
    }

    void handEditedFile()
    {
        // This has what an editor or a person may leave behind: a byte order mark, a comment, CRLF
        // line ends, blanks around the equals sign, quotes around one key of a list, and an entry
        // ahead of any group header, which counts as General.
        const QByteArray text = "\xEF\xBB\xBF; written by hand\r\n"
                                "paging = true\r\n"
                                "[keys]\r\n"
                                "next = \"Space\", Down\r\n"
                                "back=Up\r\n"
                                "[zoom]\r\n"
                                "factor=2\r\n";
        const ext::SettingsFileLoad load = ext::parseSettingsFile(text);
        QCOMPARE(load.status, ext::SettingsFileLoad::Ok);
        QVERIFY(load.contents.settings.paging);
        QCOMPARE(load.contents.settings.text("keys.next"), QStringLiteral("Space, Down"));
        QCOMPARE(load.contents.others.value("zoom").value("factor"), QStringLiteral("2"));
        // Without a lastStop group there is no resume point at all, rather than one filled with
        // zeros.
        QVERIFY(!load.contents.lastStop);
    }

    // The second column is a piece of the message that must lead the user to the fault: a line
    // number, a setting's name or the offending value.
    void damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The byte 0x82 can only continue a character in UTF-8, so it is invalid directly after
        // the equals sign.
        QTest::newRow("not UTF-8") << QByteArray("paging=\x82\xA0\n") << "UTF-8";
        QTest::newRow("no equals sign") << QByteArray("[General]\npaging\n") << "2 行目";
        QTest::newRow("unclosed group") << QByteArray("[keys\n") << "1 行目";
        QTest::newRow("bad value") << QByteArray("pagingSeconds=99\n") << "pagingSeconds";
        QTest::newRow("unclosed quote") << QByteArray("stopRequestChime=\"a\n") << "引用符";
        QTest::newRow("bad key") << QByteArray("[keys]\nnext=Nonsense\n") << "[keys] next の値「Nonsense」";
        // B is a valid key, so this line is fine by itself. The file is refused because the clash
        // between actions is checked once its settings have been read.
        QTest::newRow("shared key") << QByteArray("[keys]\nnext=B\n") << "表示消去";
        QTest::newRow("bad stop") << QByteArray("[lastStop]\ncurRow=x\n") << "curRow";
        QTest::newRow("bad backlight") << QByteArray("[lastStop]\nbacklight=3\n") << "backlight";
    }
    void damaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const ext::SettingsFileLoad load = ext::parseSettingsFile(bytes);
        QCOMPARE(load.status, ext::SettingsFileLoad::Damaged);
        QVERIFY2(load.error.contains(reason), qPrintable(load.error));
        // Shown in a Japanese message box: no English words around the
        // names and values quoted from the file.
        static const QRegularExpression english(
            QStringLiteral("\\b(line|is|not|a|expected|quote|valid|value|text)\\b"));
        QVERIFY2(!load.error.contains(english), qPrintable(load.error));
    }

    // The ending is replaced whatever its case; a name without it gets .ini appended.
    void pathBesideTheSettingsFile()
    {
        QCOMPARE(ext::settingsFilePathFor("/a/michikaze.in4"), QStringLiteral("/a/michikaze.ini"));
        QCOMPARE(ext::settingsFilePathFor("/a/X.IN4"), QStringLiteral("/a/X.ini"));
        QCOMPARE(ext::settingsFilePathFor("/a/settings"), QStringLiteral("/a/settings.ini"));
    }

    void loadRefusesWhatIsNoSettingsFile()
    {
        QTemporaryDir dir;
        // A file that is not there is a normal first start and gets a status of its own. Something
        // that is there but unusable, such as the directory in the next check, counts as damaged.
        QCOMPARE(ext::loadSettingsFile(dir.filePath("none.ini")).status, ext::SettingsFileLoad::Missing);
        QCOMPARE(ext::loadSettingsFile(dir.path()).status, ext::SettingsFileLoad::Damaged);
        const QString fifo = dir.filePath("fifo.ini");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Would block forever if opened for reading the usual way.
        QCOMPARE(ext::loadSettingsFile(fifo).status, ext::SettingsFileLoad::Damaged);
        // One byte over the limit, and nothing but semicolons, which would read as a single
        // comment line. So the size is the only thing to refuse.
        const QString big = dir.filePath("big.ini");
        QVERIFY(safefile::writeFile(big, QByteArray(ext::kMaxSettingsFileBytes + 1, ';')).ok());
        QCOMPARE(ext::loadSettingsFile(big).status, ext::SettingsFileLoad::Damaged);
        // A save never writes over a special file either.
        QVERIFY(!ext::saveSettingsFile(fifo, {}).ok());
        QVERIFY(!ext::saveSettingsFile(dir.path(), {}).ok());
    }

    // A process killed at any moment of its saves leaves a complete file:
    // the old settings or the new ones, never a mixture or a cut one.
    void killDuringSaveLeavesAWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("michikaze.ini");
        ext::SettingsFileContents a, b;
        a.settings.paging = true;
        b.settings.childFare = ext::ChildFare::Alternate;
        // Long enough that a kill often falls inside a write.
        for (int i = 0; i < 400; ++i) {
            // The two contents use different names as well as different values, about 40,000
            // characters each, so a file pieced together from both would equal neither.
            a.others[QStringLiteral("filler")].insert(QStringLiteral("a%1").arg(i), QString(100, u'a'));
            b.others[QStringLiteral("filler")].insert(QStringLiteral("b%1").arg(i), QString(100, u'b'));
        }
        // A whole file is in place before the first kill. Otherwise a child killed before its
        // first save ended could leave none, and the load would report it missing.
        QVERIFY(ext::saveSettingsFile(path, a).ok());
        // The delay grows from 2 ms in the first round to 30.5 ms in the last, so the kills fall
        // at different points of the saves.
        for (int round = 0; round < 20; ++round) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The child never leaves this loop, so it cannot run on into the test framework's
                // code; the signal is what ends it. It starts with b, so the first save already
                // changes the file.
                for (int n = 0;; ++n)
                    (void)ext::saveSettingsFile(path, n % 2 ? a : b);
            }
            ::usleep(useconds_t(2000 + 1500 * round));
            ::kill(child, SIGKILL);
            // Waiting for the child makes sure that it is gone before the file is read, and leaves
            // no zombie behind.
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            const ext::SettingsFileLoad load = ext::loadSettingsFile(path);
            QCOMPARE(load.status, ext::SettingsFileLoad::Ok);
            // Settings and foreign groups must come from the same save, so they are compared as a
            // pair.
            const bool isA = load.contents.settings == a.settings && load.contents.others == a.others;
            const bool isB = load.contents.settings == b.settings && load.contents.others == b.others;
            QVERIFY(isA || isB);
        }
    }
};

// The class is declared in a .cpp file, so the moc output included below has to be compiled into
// this same file.
QTEST_MAIN(TestExtensionSettings)
#include "tst_extension_settings.moc"
