// The MP3 decoder library: MPEG audio through libmpg123, decoded in memory
// on the calling thread, away from the audio device.
#include "sound/DecoderEntry.h"

#include <SDL2/SDL_audio.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mpg123.h>
#include <mutex>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = 16384;

struct Handle {
    mpg123_handle *mh = nullptr;
    ~Handle()
    {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

} // namespace

// 16-bit samples at the file's own rate and channels; the sound font and
// the rate asked for are the MIDI renderer's.
extern "C" __attribute__((visibility("default"))) bool michikaze_decode_v2(
    const char *bytes, std::size_t size, const char *, int, decoderlibrary::Pcm *out)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    Handle handle;
    handle.mh = mpg123_new(nullptr, nullptr);
    if (!handle.mh)
        return false;
    mpg123_param(handle.mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Always 16-bit samples, whatever rate and channels the file has.
    mpg123_format_none(handle.mh);
    const long *rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle.mh) != MPG123_OK
        || mpg123_feed(handle.mh, reinterpret_cast<const unsigned char *>(bytes), size) != MPG123_OK)
        return false;

    std::vector<unsigned char> pcm;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    bool cut = false;
    for (;;) {
        // Never more than the longest sound: the rest is not decoded.
        const std::size_t longest = std::size_t(decoderlibrary::kMaxSeconds) * std::size_t(std::max(rate, 0L))
            * std::size_t(std::max(channels, 0)) * sizeof(short);
        if (longest > 0 && pcm.size() > longest) {
            pcm.resize(longest);
            cut = true;
            break;
        }
        const std::size_t used = pcm.size();
        pcm.resize(used + kBlockBytes);
        std::size_t got = 0;
        const int result = mpg123_read(handle.mh, pcm.data() + used, kBlockBytes, &got);
        pcm.resize(used + got);
        if (result == MPG123_NEW_FORMAT) {
            mpg123_getformat(handle.mh, &rate, &channels, &encoding);
            continue;
        }
        // The whole file was fed at once: needing more means it is used up.
        if (result != MPG123_OK)
            break;
    }
    if (rate <= 0 || channels <= 0 || pcm.empty())
        return false;
    void *data = std::malloc(pcm.size());
    if (!data)
        return false;
    std::memcpy(data, pcm.data(), pcm.size());
    *out = decoderlibrary::Pcm { data, pcm.size(), AUDIO_S16SYS, channels, int(rate), cut };
    return true;
}
