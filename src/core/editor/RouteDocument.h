#pragma once

#include "core/editor/RouteContent.h"
#include "core/value/Result.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

// One fare file being edited: its content, the file it came from and the
// undo history. Every change is one undo step. Saving what was not changed
// gives the file's own bytes back, whatever they were.
class RouteDocument : public QObject {
    Q_OBJECT
public:
    explicit RouteDocument(QObject *parent = nullptr);

    // Reads a fare file. A file the simulator would refuse (over 301 stops,
    // a count below 1) is refused here too; a file cut short opens with its
    // missing fields empty and `warning()` saying so.
    Result<void> open(const QString &path);
    // Starts a new route of `stops` stops named 停留所1.. with ticket numbers
    // by position.
    void newRoute(int stops = 2);
    // Replaces the content, as one undo step (imports).
    void replace(const RouteContent &content, const QString &what);

    // Writes the file, atomically; on success it becomes the document's path
    // and the current content counts as saved.
    Result<void> save(const QString &path);
    // The bytes save writes: the opened file's own bytes while the content
    // is what was opened, else the records (and any bytes the file had after
    // them).
    QByteArray fileBytes() const;

    const RouteContent &content() const { return content_; }
    QString path() const { return path_; }
    QString warning() const { return warning_; }
    bool modified() const { return !undo_.isClean(); }
    QUndoStack &undoStack() { return undo_; }
    // The undo history keeps what each step changed, at most this many
    // steps and about this many bytes; older steps are let go.
    static constexpr int kUndoSteps = 1000;
    static constexpr qint64 kUndoBytes = 8 * 1024 * 1024;
    // What the undo history holds now, near enough.
    qint64 undoBytes() const;

    // Edits, each one undo step; stops are 0-based, columns 1..150.
    struct Cell {
        int stop = 0;
        int column = 0;
        qint16 fare = 0;
    };
    void setFares(const QVector<Cell> &cells, const QString &what);
    // Fails, changing nothing, for a name code page 932 cannot hold.
    Result<void> renameStop(int stop, const QString &name);
    // Gives the stop a new ticket number; when only this stop issued the
    // old one and no fare uses the new one, the fares from this stop move
    // along into the new column.
    void setTicket(int stop, int ticket);
    // A new stop before `stop` (the stop count appends), with the next free
    // ticket number (0 when all 150 are taken).
    void insertStop(int stop, const QString &name);
    // Removes the stop, and the fares for its ticket when no other stop
    // issues it.
    void removeStop(int stop);
    void moveStop(int from, int to);

    // Where the current content is autosaved, recovered after a crash.
    QString autosavePath() const;
    // Writes the autosave copy when the content is unsaved; removes it when
    // it is saved.
    void autosave() const;
    void discardAutosave() const;

signals:
    // After every change of content, undo and redo included.
    void contentChanged();

private:
    friend class ContentCommand;
    void set(const RouteContent &content);
    void push(const RouteContent &after, const QString &what);
    // Replaces `removed` stops from `at` with the given ones.
    void change(qsizetype at, qsizetype removed, const QVector<FareRecord> &records,
        const QVector<QByteArray> &names);
    void keepHistoryWithinBytes();

    RouteContent content_;
    RouteContent opened_;
    QByteArray openedBytes_;
    // Bytes after the last record of the opened file, written back after
    // the records as they were.
    QByteArray trailing_;
    QString path_;
    QString warning_;
    QUndoStack undo_;
};
