// The peak resident memory that decoding one 8 kHz mono wave file of
// SECONDS adds (16-bit, the kind of file a voice recorder makes), printed in
// kB: the peak after the decode less the peak before, with the file already
// written. Run once per process, so that each peak is its own.
#include "sound/MixChunk.h"
#include "sound/SoundDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

long peakKb()
{
    struct rusage usage { };
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    constexpr int kRate = 8000;
    QTemporaryDir dir;
    const QString path = dir.filePath("long.wav");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const quint32 bytes = quint32(seconds) * kRate * 2;
        QByteArray head("RIFF");
        appendLe(head, 36 + bytes, 4);
        head.append("WAVEfmt ");
        for (const auto &[value, size] : { std::pair { 16u, 4 }, { 1u, 2 }, { 1u, 2 }, { quint32(kRate), 4 },
                 { quint32(kRate * 2), 4 }, { 2u, 2 }, { 16u, 2 } })
            appendLe(head, value, size);
        head.append("data");
        appendLe(head, bytes, 4);
        file.write(head);
        QByteArray second(kRate * 2, Qt::Uninitialized);
        for (int i = 0; i < kRate; ++i)
            second[2 * i] = char(i), second[2 * i + 1] = char((i / 20) % 2 ? 0x10 : 0xF0);
        for (int s = 0; s < seconds; ++s)
            file.write(second);
    }
    const long before = peakKb();
    MixChunk *chunk = sounddecoder::decode(path, SoundFileType::Wave);
    const long after = peakKb();
    std::printf("%ld %u\n", after - before, chunk ? chunk->alen / 1024 : 0);
    mixchunk::dispose(chunk);
    return 0;
}
