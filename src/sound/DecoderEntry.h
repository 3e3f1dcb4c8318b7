#pragma once

#include <cstddef>

// What the sound library and its decoder libraries (MP3, MIDI) agree on;
// plain C++, as the decoder libraries link neither Qt nor SDL.
namespace decoderlibrary {

// The longest sound decoded: a file that plays on beyond it is cut there,
// so that no file can fill the memory with its samples (five minutes of the
// mix take 55 MiB).
constexpr int kMaxSeconds = 300;

// Samples as a decoder library hands them back: interleaved, in SDL audio
// format `format`, malloc'ed (free them with std::free).
struct Pcm {
    void *data = nullptr;
    std::size_t bytes = 0;
    unsigned short format = 0;
    int channels = 0;
    int rate = 0;
    bool cut = false; // the file went on beyond kMaxSeconds
};

// Each library's one entry point, extern "C": decodes the whole file
// `bytes`, rendering at `rate` when the format leaves the rate open (MIDI,
// with `soundFont`); false when it holds no sound.
using Decode = bool (*)(const char *bytes, std::size_t size, const char *soundFont, int rate, Pcm *out);
// The entry's name carries the interface version: a library of another
// build is not used.
constexpr const char *kEntryName = "michikaze_decode_v2";
constexpr const char *kMpegFile = "michikaze-mpeg.so";
constexpr const char *kMidiFile = "michikaze-midi.so";

} // namespace decoderlibrary
