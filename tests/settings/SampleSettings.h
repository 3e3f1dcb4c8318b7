#pragma once

#include "In4Bytes.h"
#include "core/settings/SettingsRecords.h"

// One set of records in which every field holds a value of its own, so a
// field read or written in another field's place shows, and the same
// settings as a file laid out field by field from the documented layout.

struct SampleTexts {
    bool empty = false; // every text empty
};

inline SettingsRecords sampleRecords(SampleTexts t = {})
{
    const auto s = [&t](const char *utf8) { return t.empty ? QString() : QString::fromUtf8(utf8); };
    SettingsRecords r;
    r.folders = { s("D:\\運賃データ"), s("D:\\放送") };
    PanelInfo &p = r.panel;
    p.showTicketNumbers = 1;
    p.ticketNumberColors = { 0x00112233, 0x00445566, 0x00778899 };
    p.numberingStyle = 7;
    p.leadingZero = 1;
    p.autoPanels = 0;
    p.individualPanels = -1;
    p.pictures = { PanelPictureChoice { 0, -1 }, PanelPictureChoice { -1, 0 }, PanelPictureChoice { 0, -1 } };
    p.panelFiles = { s("off.bmp"), s("on1.gif"), s("パネル.jpg") };
    r.degitParts = { 0x000A0B0C, 0x000D0E0F, 0x00102030, 1, 4, 1, 0, 5, 1, 6, 1, 149, 23 };
    r.chimei = { 0x00405060, 0x00708090, -1, 1 };
    SoundInfo &o = r.sound;
    o.routeSettingSound = s("系統.wav");
    o.resetSound = s("reset.wav");
    o.unusedSound2 = s("サ.wav");
    o.stepAlways = 0;
    o.stepByData = -1;
    o.stepSync = -1;
    o.stepAsync = 0;
    o.stepSound = s("step.wav");
    o.stepSoundColumn = 42;
    o.stepSoundsByValue = { s("1.wav"), s("2.wav"), s("3.mid") };
    o.preAlways = -1;
    o.preByFlag = 0;
    o.preSync = 0;
    o.preAsync = -1;
    o.preSound = s("pre.mp3");
    o.preSoundsByFlag = { s("f1.wav"), s("f2.wav"), s("f3.wav") };
    r.preview.useTicketPreview = 1;
    r.preview.pluginPath = s("C:\\plg\\整理券.4SP");
    r.preview.dateModes = { 0, 0, -1 };
    r.preview.fixedDate = s("2009/02/08");
    r.ctrlData = { 1, 1500, 2500, 1, 1, 12345, -300 };
    r.form = { 70000, 4500 };
    for (int i = 0; i < settings::kCustomColorCount; ++i)
        r.customColors[i] = OleColor(0x00FFEE00 + i);
    for (int k = 1; k <= kFareCells; ++k)
        r.cells[k - 1] = { qint16(k), qint16(100 + k), qint16(-k) };
    return r;
}

// The file of sampleRecords(), written field by field. `cellCount` is what
// the count field says.
inline QByteArray sampleBytes(SampleTexts t = {}, int cellCount = 24)
{
    const auto s = [&t](const char *cp932) { return t.empty ? QByteArray() : QByteArray(cp932); };
    In4Bytes b;
    // FolderInfo
    b.text(s("D:\\\x89\x5e\x92\xc0\x83\x66\x81\x5b\x83\x5e")).text(s("D:\\\x95\xfa\x91\x97"));
    // PanelInfo
    b.i16(1).i32(0x00112233).i32(0x00445566).i32(0x00778899).i16(7).i16(1);
    b.option(false).option(true); // Option3(0), Option3(1)
    b.option(false).option(true); // OFF: Option3(7), Option3(6)
    b.option(true).option(false); // ON1: Option3(3), Option3(2)
    b.option(false).option(true); // ON2: Option3(4), Option3(5)
    b.text(s("off.bmp")).text(s("on1.gif")).text(s("\x83\x70\x83\x6c\x83\x8b.jpg"));
    // DegitPartInfo
    b.i32(0x000A0B0C).i32(0x000D0E0F).i32(0x00102030);
    b.i16(1).i16(4).i16(1).i16(0).i16(5).i16(1).i16(6).i16(1).i16(149).i16(23);
    // ChimeiInfo
    b.i32(0x00405060).i32(0x00708090).i16(-1).i16(1);
    // SoundInfo
    b.text(s("\x8c\x6e\x93\x9d.wav")).text(s("reset.wav")).text(s("\x83\x54.wav"));
    b.option(false).option(true).option(true).option(false); // Option2(0), (1), Option6(0), (1)
    b.text(s("step.wav")).i16(42).text(s("1.wav")).text(s("2.wav")).text(s("3.mid"));
    b.option(true).option(false).option(false).option(true); // Option2(2), (3), Option7(0), (1)
    b.text(s("pre.mp3")).text(s("f1.wav")).text(s("f2.wav")).text(s("f3.wav"));
    // PreviewInfo
    b.i16(1).text(s("C:\\plg\\\x90\xae\x97\x9d\x8c\x94.4SP"));
    b.option(false).option(false).option(true);
    b.text(s("2009/02/08"));
    // CtrlDataInfo
    b.i16(1).i32(1500).i32(2500).i16(1).i16(1).i32(12345).i32(-300);
    // FormInfo
    b.i32(70000).i32(4500);
    // CustomColors
    for (int i = 0; i < 17; ++i)
        b.i32(0x00FFEE00 + i);
    b.i16(cellCount);
    for (int k = 1; k <= 24; ++k)
        b.i16(k).i16(100 + k).i16(-k);
    return b.bytes;
}
