#pragma once

#include "core/editor/RouteDocument.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <utility>

class ChartModel;
class ChartView;
class FarePreview;
class QAction;
class QTimer;
class ScratchFolder;
class StopPanel;

// 運賃データ編集: the fare editor's window. The chart on the left, the
// selected stop and the fare display as the simulator will show it on the
// right; menus for files, editing, stops and fill rules.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Opens a fare file; offers the autosave copy when one is newer. A
    // failure is reported in a message box and leaves the document as it was.
    bool openFile(const QString &path);
    bool saveTo(const QString &path);
    // Offers to restore the autosave copy of the current file (or of the
    // untitled route) when one is left and newer than the file.
    void offerAutosave();
    // Imports a CSV in the stop form or the chart form as one undo step.
    bool importCsv(const QString &path, bool chart);
    bool exportCsv(const QString &path, bool chart);
    // Reads a GTFS feed (a .zip or its folder) and opens the choice of its
    // routes and patterns; the chosen one replaces the route as one undo
    // step, through the same import as michikaze-fare gtfs. False, with a
    // message, when the feed cannot be read.
    bool importGtfs(const QString &feedPath);

    // How "シミュレーターで開く" starts the simulator: the program, its
    // arguments and the fare file it reads (a scratch copy under the route
    // number when the file is not one saved under its route number).
    struct Launch {
        QString program;
        QStringList arguments;
        QString fareFile;
    };
    // Nothing when the user gives no route number.
    std::optional<Launch> prepareSimulator();
    void openInSimulator();

    RouteDocument &document() { return document_; }
    ChartView *chartView() const { return view_; }
    StopPanel *stopPanel() const { return stopPanel_; }
    FarePreview *preview() const { return preview_; }
    QAction *action(const QString &objectName) const;
    // The private folder of the scratch copies; empty until one is written.
    QString scratchFolder() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void updateTitle();
    void currentChanged();
    int currentStop() const;
    // Asks to save unsaved changes; false when the user cancels.
    bool settleChanges();
    bool save();
    bool saveAs();
    // The file a save chooser titled `title` gives, with `suffix` added to a
    // name typed without one; empty when cancelled.
    QString chooseSaveFile(
        const QString &title, const QString &current, const QString &filter, const QString &suffix);
    void warn(const QString &text);
    // A problem with the file at `path`, named first.
    void warn(const QString &path, const QString &problem);
    void fillByDistance();
    void fillUniform();
    void insertStop(int at);
    void moveStop(int by);

    RouteDocument document_;
    ChartModel *model_ = nullptr;
    ChartView *view_ = nullptr;
    StopPanel *stopPanel_ = nullptr;
    FarePreview *preview_ = nullptr;
    QTimer *autosaveTimer_ = nullptr;
    QVector<double> kmPosts_;
    std::pair<int, int> cursorBeforeReset_ { 0, 0 };
    // The copies handed to the simulator; removed when the editor ends.
    std::unique_ptr<ScratchFolder> scratch_;
};
