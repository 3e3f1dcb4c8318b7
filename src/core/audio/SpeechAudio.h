#pragma once

#include <QVector>
#include <QtGlobal>

// Synthesised speech: signed 16-bit mono samples.
struct SpeechAudio {
    QVector<qint16> samples;
    int sampleRate = 0;

    bool isEmpty() const { return samples.isEmpty() || sampleRate <= 0; }
};
