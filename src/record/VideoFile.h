#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The video encoder as one library of the program's own, loaded on the first
// recording to a video file: the program itself maps no FFmpeg library.
class VideoFile {
public:
    virtual ~VideoFile() = default;

    // Starts a video of `size` at `fps` with a sound track of `sampleRate`
    // and `channels` (16-bit) at `path` (a new file, written whole before it
    // takes the place of the old one); empty, or why it cannot.
    virtual QString open(const QString &path, QSize size, int fps, int sampleRate, int channels) = 0;
    // The next frame; empty, or why it failed.
    virtual QString addFrame(const QImage &frame) = 0;
    // The whole sound track (interleaved 16-bit samples), then the end of the
    // file; empty, or why it failed.
    virtual QString finish(const QByteArray &samples) = 0;
    // The video codec in use after open ("h264", "mpeg4").
    virtual QString codecName() const = 0;
};

namespace videofile {

// The library's one exported function, extern "C": takes kInterfaceVersion
// and returns a new writer (the caller deletes it), or nullptr when the
// versions differ.
using Entry = VideoFile *(*)(int interfaceVersion);
constexpr const char *kEntryName = "michikaze_video_file";
constexpr int kInterfaceVersion = 1;
constexpr const char *kFileName = "michikaze-video.so";

} // namespace videofile
