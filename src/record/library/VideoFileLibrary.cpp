// The video encoder library: H.264 in MP4 when FFmpeg has an H.264 encoder,
// else MPEG-4 Part 2 (which every FFmpeg build has), with AAC sound. The file
// is written through the safe writer's rules: a new file of a random name
// beside the target, made exclusively, synced and renamed over the target
// only once complete; a link at the target stays a link, a special file is
// refused. Its failures are told in Japanese, as the program's are.
#include "core/files/SafeFile.h"
#include "record/VideoFile.h"

#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <memory>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// Size of the buffer between the muxer and writePacket: 1 << 16 is 65536 bytes, so small muxer
// writes are gathered before they become system calls.
constexpr int kIoBufferBytes = 1 << 16;

// FFmpeg's error: a system error in the program's words, else FFmpeg's own
// text behind a Japanese one.
QString averror(int code)
{
    // AVERROR negates errno, so -28 comes back as 28 (ENOSPC) and gets the program's words.
    // FFmpeg's own codes, such as AVERROR_EOF, are negated four-character tags far above 4096 and
    // fall through to av_strerror.
    if (code < 0 && AVUNERROR(code) > 0 && AVUNERROR(code) < 4096)
        return safefile::describeError(AVUNERROR(code));
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QStringLiteral("動画ライブラリのエラーです（%1）").arg(QString::fromUtf8(text));
}

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using PacketBytes = const uint8_t *;
#else
using PacketBytes = uint8_t *;
#endif

// Encodes frames as they arrive and sound in one go at the end, muxing both into a file that
// replaces the target only on success. The order is open, then addFrame per picture, then finish
// once; the later calls use the contexts, frame and packet that open leaves behind. Pictures and
// sound both pass through encode, whose packets reach the disk through format_'s custom I/O and
// writePacket. A failure is returned as text, and without the commit in finish the target is not
// replaced.
class FfmpegVideoFile final : public VideoFile {
public:
    // Unfinished, the new file goes and the target stays as it was.
    ~FfmpegVideoFile() override { close(); }

    QString open(const QString &path, QSize size, int fps, int sampleRate, int channels) override
    {
        // The encoders' own chatter would drown the progress line.
        av_log_set_level(AV_LOG_ERROR);
        // The container is guessed from the file name alone; nothing is created on disk here.
        const QByteArray name = QFile::encodeName(path);
        int error = avformat_alloc_output_context2(&format_, nullptr, nullptr, name.constData());
        if (error < 0 || !format_)
            return QStringLiteral("この名前の動画は書けません（%1）").arg(averror(error));

        // Asked for by name because the preset and crf options set below are libx264's. MPEG-4 is
        // also the fallback when the container does not accept H.264.
        const AVCodec *video = avcodec_find_encoder_by_name("libx264");
        if (!video || avformat_query_codec(format_->oformat, AV_CODEC_ID_H264, FF_COMPLIANCE_NORMAL) != 1)
            video = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!video)
            return QStringLiteral("動画のエンコーダーがありません");
        codecName_ = QString::fromLatin1(video->name == QByteArray("libx264") ? "h264" : video->name);
        videoStream_ = avformat_new_stream(format_, nullptr);
        videoCodec_ = avcodec_alloc_context3(video);
        // The encoders take even sizes only: an odd zoom's last column or row is repeated.
        videoCodec_->width = (size.width() + 1) & ~1;
        // Rounds up to even: 241 becomes 242, 240 stays 240.
        videoCodec_->height = (size.height() + 1) & ~1;
        // One tick is one frame, so addFrame can use its plain frame counter as the timestamp: at
        // 30 fps, frame 60 lies at 2 seconds.
        videoCodec_->time_base = AVRational { 1, fps };
        videoCodec_->framerate = AVRational { fps, 1 };
        videoCodec_->pix_fmt = AV_PIX_FMT_YUV420P;
        // At most two seconds between key frames, which bounds how far a player must decode after
        // a seek: 60 frames at 30 fps.
        videoCodec_->gop_size = fps * 2;
        if (codecName_ == QLatin1String("h264")) {
            av_opt_set(videoCodec_->priv_data, "preset", "veryfast", 0);
            av_opt_set(videoCodec_->priv_data, "crf", "18", 0);
        } else {
            videoCodec_->bit_rate = 4000000;
        }
        // Such containers, MP4 among them, keep the codec's parameters in the file header. The
        // flag must be set before avcodec_open2, which then puts them into extradata for the copy
        // to the stream below.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER)
            videoCodec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((error = avcodec_open2(videoCodec_, video, nullptr)) < 0)
            return QStringLiteral("動画のエンコーダーを使えません：%1").arg(averror(error));
        avcodec_parameters_from_context(videoStream_->codecpar, videoCodec_);
        // Only a request: avformat_write_header may choose another time base, which is why encode
        // rescales each packet.
        videoStream_->time_base = videoCodec_->time_base;
        videoStream_->avg_frame_rate = videoCodec_->framerate;

        const AVCodec *audio = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!audio)
            return QStringLiteral("AAC のエンコーダーがありません");
        audioStream_ = avformat_new_stream(format_, nullptr);
        audioCodec_ = avcodec_alloc_context3(audio);
        // Planar float, the format FFmpeg's own AAC encoder takes; encodeAudio converts the
        // interleaved 16-bit samples to it.
        audioCodec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audioCodec_->sample_rate = sampleRate;
        av_channel_layout_default(&audioCodec_->ch_layout, channels);
        audioCodec_->bit_rate = 192000;
        // One tick is one sample per channel, so encodeAudio uses the sample position as the
        // timestamp.
        audioCodec_->time_base = AVRational { 1, sampleRate };
        if (format_->oformat->flags & AVFMT_GLOBALHEADER)
            audioCodec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((error = avcodec_open2(audioCodec_, audio, nullptr)) < 0)
            return QStringLiteral("音声のエンコーダーを使えません：%1").arg(averror(error));
        avcodec_parameters_from_context(audioStream_->codecpar, audioCodec_);
        audioStream_->time_base = audioCodec_->time_base;
        channels_ = channels;

        // Opened only once both encoders work, so an unusable codec creates no file. It must come
        // before the header, since writePacket needs the descriptor.
        if (const safefile::Problem problem = file_.open(path); !problem.ok())
            return problem.description();
        auto *buffer = static_cast<unsigned char *>(av_malloc(kIoBufferBytes));
        format_->pb = buffer
            ? avio_alloc_context(buffer, kIoBufferBytes, 1, this, nullptr, writePacket, seekPacket)
            : nullptr;
        if (!format_->pb) {
            av_free(buffer);
            return safefile::describeError(ENOMEM);
        }
        // Tells libavformat that pb belongs to the caller; close() frees it.
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        if ((error = avformat_write_header(format_, nullptr)) < 0)
            return averror(error);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        return {};
    }

    QString addFrame(const QImage &image) override
    {
        // RGB32 pixels are 32-bit words 0xffRRGGBB, which lie in little-endian memory as B, G, R,
        // A, the layout named to the scaler.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        // The context is reused while the picture size stays the same and rebuilt when it changes,
        // so a picture of another size is still scaled to the video's size.
        scaler_
            = sws_getCachedContext(scaler_, rgb.width(), rgb.height(), AV_PIX_FMT_BGRA, videoCodec_->width,
                videoCodec_->height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler_)
            return QStringLiteral("画像を動画の形に変換できません");
        // Drops the last buffer and takes a fresh one, because the encoder may still hold a
        // reference to the earlier picture.
        av_frame_unref(frame_);
        frame_->format = AV_PIX_FMT_YUV420P;
        frame_->width = videoCodec_->width;
        frame_->height = videoCodec_->height;
        if (av_frame_get_buffer(frame_, 0) < 0)
            return safefile::describeError(ENOMEM);
        const uint8_t *source[] = { rgb.constBits() };
        const int stride[] = { int(rgb.bytesPerLine()) };
        sws_scale(scaler_, source, stride, 0, rgb.height(), frame_->data, frame_->linesize);
        frame_->pts = videoFrames_++;
        return encode(videoCodec_, videoStream_, frame_);
    }

    QString finish(const QByteArray &samples) override
    {
        // A null frame drains the encoder: pictures it still holds back for reordering or
        // lookahead come out now. The sound encoder is drained the same way after its last
        // samples.
        QString why = encode(videoCodec_, videoStream_, nullptr);
        if (why.isEmpty())
            why = encodeAudio(samples);
        if (why.isEmpty())
            why = encode(audioCodec_, audioStream_, nullptr);
        if (!why.isEmpty())
            return why;
        if (const int error = av_write_trailer(format_); error < 0)
            return averror(error);
        // Pushes the buffered rest through writePacket, so that a failure such as a full disk is
        // in ioError_ before the check below and stops the commit.
        if (format_->pb)
            avio_flush(format_->pb);
        if (ioError_ != 0)
            return safefile::describeError(ioError_);
        // Frees the muxer and its I/O context, whose callbacks use file_'s descriptor, before
        // commit finishes with that file.
        close();
        if (const safefile::Problem problem = file_.commit(); !problem.ok())
            return problem.description();
        return {};
    }

    QString codecName() const override { return codecName_; }

private:
    static int writePacket(void *opaque, PacketBytes bytes, int size)
    {
        auto *self = static_cast<FfmpegVideoFile *>(opaque);
        const uint8_t *at = bytes;
        int left = size;
        // write may take only part of the bytes: of 65536 it might accept 40000, and the next
        // round sends the remaining 25536. An interrupted call is simply repeated.
        while (left > 0) {
            const ssize_t n = ::write(self->file_.descriptor(), at, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                self->ioError_ = errno;
                return AVERROR(errno);
            }
            at += n;
            left -= int(n);
        }
        return size;
    }

    static int64_t seekPacket(void *opaque, int64_t offset, int whence)
    {
        auto *self = static_cast<FfmpegVideoFile *>(opaque);
        const int fd = self->file_.descriptor();
        // A question for the file's size, not a move: the position is put back afterwards, or the
        // next write would land at the end.
        if (whence == AVSEEK_SIZE) {
            const off_t here = ::lseek(fd, 0, SEEK_CUR);
            const off_t end = ::lseek(fd, 0, SEEK_END);
            ::lseek(fd, here, SEEK_SET);
            return end < 0 ? AVERROR(errno) : int64_t(end);
        }
        // AVSEEK_FORCE is an FFmpeg flag mixed into whence, which lseek would not understand.
        const off_t to = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
        return to < 0 ? AVERROR(errno) : int64_t(to);
    }

    QString encodeAudio(const QByteArray &samples)
    {
        SwrContext *converter = nullptr;
        // Rate and channel layout are equal on both sides, so only the sample format changes and
        // `count` samples in give `count` out, with none held back for resampling.
        if (swr_alloc_set_opts2(&converter, &audioCodec_->ch_layout, AV_SAMPLE_FMT_FLTP,
                audioCodec_->sample_rate, &audioCodec_->ch_layout, AV_SAMPLE_FMT_S16,
                audioCodec_->sample_rate, 0, nullptr)
                < 0
            || swr_init(converter) < 0) {
            swr_free(&converter);
            return QStringLiteral("音声を動画の形に変換できません");
        }
        const int frameSize = audioCodec_->frame_size > 0 ? audioCodec_->frame_size : 1024;
        // Samples per channel, at two bytes each: 176400 bytes of stereo are 44100. An incomplete
        // last sample is dropped.
        const int total = int(samples.size() / (2 * channels_));
        QString why;
        // With frames of 1024 and a total of 2500, the rounds start at 0, 1024 and 2048; the last
        // converts 452 samples and leaves 572 silent.
        for (int at = 0; at < total && why.isEmpty(); at += frameSize) {
            const int count = std::min(frameSize, total - at);
            av_frame_unref(frame_);
            frame_->format = AV_SAMPLE_FMT_FLTP;
            frame_->nb_samples = frameSize;
            frame_->sample_rate = audioCodec_->sample_rate;
            av_channel_layout_copy(&frame_->ch_layout, &audioCodec_->ch_layout);
            if (av_frame_get_buffer(frame_, 0) < 0) {
                why = safefile::describeError(ENOMEM);
                break;
            }
            // Silence first, since the last round may fill only part of the frame and a new
            // buffer's contents are undefined.
            av_samples_set_silence(frame_->data, 0, frameSize, channels_, AV_SAMPLE_FMT_FLTP);
            const uint8_t *source[]
                = { reinterpret_cast<const uint8_t *>(samples.constData()) + at * 2 * channels_ };
            swr_convert(converter, frame_->data, count, source, count);
            frame_->pts = at;
            why = encode(audioCodec_, audioStream_, frame_);
        }
        swr_free(&converter);
        return why;
    }

    QString encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame)
    {
        int error = avcodec_send_frame(codec, frame);
        if (error < 0)
            return averror(error);
        // One frame may yield no packet or several. Taking them all each time leaves the encoder
        // ready to accept the next frame.
        while ((error = avcodec_receive_packet(codec, packet_)) >= 0) {
            av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            // Takes over the packet's data and leaves packet_ blank, so it can be reused in the
            // next round.
            if ((error = av_interleaved_write_frame(format_, packet_)) < 0)
                return averror(error);
        }
        // EAGAIN means the encoder wants more input, EOF that it is fully drained; both are the
        // normal end of the loop.
        return error == AVERROR(EAGAIN) || error == AVERROR_EOF ? QString() : averror(error);
    }

    // Runs from finish and again from the destructor; the freed pointers are nulled, so the second
    // run does nothing. It leaves file_ alone, which finish still has to commit.
    void close()
    {
        sws_freeContext(scaler_);
        scaler_ = nullptr;
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&videoCodec_);
        avcodec_free_context(&audioCodec_);
        if (format_) {
            if (format_->pb) {
                // Freed through pb because libavformat may have replaced the buffer allocated in
                // open; avio_context_free does not free it.
                av_freep(&format_->pb->buffer);
                avio_context_free(&format_->pb);
            }
            avformat_free_context(format_);
            format_ = nullptr;
        }
    }

    safefile::AtomicFile file_;
    int ioError_ = 0; // errno of the first failed write
    QString codecName_;
    AVFormatContext *format_ = nullptr;
    AVStream *videoStream_ = nullptr;
    AVStream *audioStream_ = nullptr;
    AVCodecContext *videoCodec_ = nullptr;
    AVCodecContext *audioCodec_ = nullptr;
    AVFrame *frame_ = nullptr;
    AVPacket *packet_ = nullptr;
    SwsContext *scaler_ = nullptr;
    int channels_ = 2;
    qint64 videoFrames_ = 0;
};

} // namespace

// The name must stay equal to kEntryName, and extern "C" keeps it unmangled for the lookup. The
// writer's code, its destructor included, lives in this library, which must therefore stay loaded
// as long as the writer exists.
extern "C" Q_DECL_EXPORT VideoFile *michikaze_video_file(int interfaceVersion)
{
    return interfaceVersion == videofile::kInterfaceVersion ? new FfmpegVideoFile : nullptr;
}
