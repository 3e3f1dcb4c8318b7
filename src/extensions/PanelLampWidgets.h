#pragma once

#include <QWidget>

class Form1;

// The lamps this program adds to the panel window, each a small child of it
// lying over the panel picture; the mouse passes through to the window.

// "小児" and "IC": which fares the cells show. Shown only while child or IC
// fares are in use.
class FareKindLamps : public QWidget {
    Q_OBJECT
public:
    explicit FareKindLamps(Form1 &panel);

    // Which lamps exist and which of them is lit.
    void setLamps(bool child, bool ic);
    void setLit(bool childLit, bool icLit);
    bool childLit() const { return childLit_; }
    bool icLit() const { return icLit_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Form1 &panel_;
    bool child_ = false, ic_ = false, childLit_ = false, icLit_ = false;
};

// "つぎ とまります", lit while a stop has been requested; not there otherwise.
class StopRequestLamp : public QWidget {
    Q_OBJECT
public:
    explicit StopRequestLamp(Form1 &panel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Form1 &panel_;
};

// The caption strip naming the fares the cells show, and the page indicator
// while they have several pages; each there only when chosen.
class FareCaptionStrip : public QWidget {
    Q_OBJECT
public:
    explicit FareCaptionStrip(Form1 &panel);

    // Whether the strip and the indicator are in use.
    void setParts(bool strip, bool pageIndicator);
    // The view shown: its caption, and page `at` of `count` of its fares.
    void setView(const QString &caption, int at, int count);
    bool stripShown() const { return strip_ && !caption_.isEmpty(); }
    bool pageIndicatorShown() const { return pageIndicator_ && count_ > 1; }
    QString caption() const { return caption_; }
    // What the indicator shows, "2/3"; empty while it is not shown.
    QString pageText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    const Form1 &panel_;
    bool strip_ = false, pageIndicator_ = false;
    QString caption_;
    int at_ = 1, count_ = 1;
};
