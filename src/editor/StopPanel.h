#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;
class RouteDocument;

// The selected stop: its name, with its length in code page 932 bytes and
// a mark when the display will scroll it, and its ticket number.
class StopPanel : public QWidget {
    Q_OBJECT
public:
    explicit StopPanel(RouteDocument &document, QWidget *parent = nullptr);

    void setStop(int stop);
    int stop() const { return stop_; }

    QLineEdit *nameEdit() const { return name_; }
    QSpinBox *ticketBox() const { return ticket_; }
    QLabel *bytesLabel() const { return bytes_; }

private:
    void refresh();
    void updateBytes();
    void commitName();
    void commitTicket();

    RouteDocument &document_;
    int stop_ = -1;
    QLineEdit *name_ = nullptr;
    QSpinBox *ticket_ = nullptr;
    QLabel *bytes_ = nullptr;
};
