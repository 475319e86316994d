/*
 * Reads a whole sound file into memory, picks a decoder from its opening bytes and turns the
 * result into an AudioClip of interleaved 32-bit float samples. The decoders share one shape
 * check, RefusedShape: the WAV path runs it once on the decoded length, the Ogg path before
 * decoding and again after each piece. Failures travel as a null clip, with the reason written
 * through the caller's optional error string. Nothing is cached between calls, but a WAV load
 * changes a process-wide SDL hint while SDL decodes.
 */
#include "engine/audio/SoundFile.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Both ends are accepted: 8000 and 192000 Hz pass, 7999 does not.
constexpr int kMinimumRate = 8000;
constexpr int kMaximumRate = 192000;
/// Frames decoded per Ogg read: the most held beyond the limits.
constexpr int kOggPieceFrames = 4096;

// Returns a null clip so that a loader can refuse in one statement; ReadFile ignores that result
// and returns nullopt instead. On success nothing here runs, so the caller's string keeps whatever
// it held.
AudioClipPtr Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, const SoundFileLimits& limits,
                                                  std::string* error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    Fail(error, "cannot be read (" + ec.message() + ")");
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > limits.maxFileBytes) {
    Fail(error, fmt::format("is {0} bytes, over the {1} bytes a sound file may have", size, limits.maxFileBytes));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken gives a short read, which sets the fail bit and is
  // refused. An empty file passes, because reading zero bytes succeeds; LoadSoundFile then reports
  // it as empty.
  if (!in) {
    Fail(error, "cannot be read");
    return std::nullopt;
  }
  return bytes;
}

/// Empty when a sound of this shape may be held; else why not.
std::string RefusedShape(int channels, long rate, std::size_t frames, const SoundFileLimits& limits) {
  if (channels != 1 && channels != 2) return fmt::format("has {0} channels; only mono and stereo are played", channels);
  // Must come before the division below, which relies on a rate above zero.
  if (rate < kMinimumRate || rate > kMaximumRate) {
    return fmt::format("is sampled at {0} Hz; use {1} to {2} Hz", rate, kMinimumRate, kMaximumRate);
  }
  const double seconds = static_cast<double>(frames) / static_cast<double>(rate);
  // Either limit can be the one that bites. With the defaults, 44.1 kHz stereo reaches 16,777,216
  // samples after 8,388,608 frames, about 190 s, while 8 kHz mono reaches 600 s at only 4,800,000
  // samples. A sound exactly at a limit is accepted.
  if (seconds > limits.maxSeconds || frames * static_cast<std::size_t>(channels) > limits.maxSamples) {
    return fmt::format("is over the length a sound may have ({0:g} s and {1} samples; this one has {2} samples or more)",
                       limits.maxSeconds, limits.maxSamples, frames * static_cast<std::size_t>(channels));
  }
  return {};
}

// -- WAV ------------------------------------------------------------------------

/// Sets an SDL hint for a scope and puts the old value back.
class ScopedHint {
 public:
  ScopedHint(const char* name, const char* value) : name_(name) {
    // The old value is copied before the new one is set, because SDL may free the string it
    // returned. An unset hint leaves old_ empty, which the destructor tells apart from a hint set
    // to an empty string.
    if (const char* old = SDL_GetHint(name)) old_ = old;
    SDL_SetHint(name, value);
  }
  ~ScopedHint() {
    if (old_) {
      SDL_SetHint(name_, old_->c_str());
    } else {
      SDL_ResetHint(name_);
    }
  }
  ScopedHint(const ScopedHint&) = delete;
  ScopedHint& operator=(const ScopedHint&) = delete;

 private:
  // Borrowed, not copied: the name must outlive the scope.
  const char* name_;
  std::optional<std::string> old_;
};

struct WavBufferFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// False when the tag would run past the end, so short files can be tested without a length check
// first.
bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
  const std::size_t length = std::strlen(tag);
  return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

// Assembles a little-endian value whatever the host's byte order: 24 08 00 00 gives 0x0824, or
// 2084. The caller must ensure that four bytes exist at this offset.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}

/// Empty when every chunk up to the data chunk fits in the file; else why not.
/// SDL allocates a chunk's claimed length before it finds the file too short, so
/// a few bytes claiming 4 GB would be 4 GB asked for.
std::string TruncatedChunk(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 12;  // after "RIFF", the RIFF size and "WAVE"
  while (at + 8 <= bytes.size()) {
    const std::uint32_t length = ReadU32(bytes, at + 4);
    // Cannot wrap below zero, since the loop condition guarantees the eight header bytes.
    const std::size_t left = bytes.size() - at - 8;
    if (length > left) return fmt::format("truncated: a chunk claims {0} bytes and {1} follow", length, left);
    if (StartsWith(bytes, at, "data")) break;
    // RIFF chunks are padded to an even length: a 5-byte chunk at 12 puts the next at 12 + 8 + 5 +
    // 1 = 26. If no data chunk turns up the walk simply ends, and SDL judges the file.
    at += 8 + std::size_t{length} + (length & 1u);
  }
  return {};
}

AudioClipPtr LoadWav(const std::vector<std::uint8_t>& bytes, std::string name, std::string* error,
                     const SoundFileLimits& limits) {
  if (const std::string truncated = TruncatedChunk(bytes); !truncated.empty()) {
    return Fail(error, "is not a WAV file that can be read (" + truncated + ")");
  }
  SDL_AudioSpec wav{};
  Uint8* decoded = nullptr;
  Uint32 length = 0;
  {
    // A truncated file is damaged, not a shorter sound.
    const ScopedHint strict(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes SDL close the stream on failure as well as success. The stream only
    // borrows bytes, which must stay alive until this returns.
    if (SDL_LoadWAV_RW(stream, 1, &wav, &decoded, &length) == nullptr) {
      return Fail(error, std::string("is not a WAV file that can be read (") + SDL_GetError() + ")");
    }
  }
  const std::unique_ptr<Uint8, WavBufferFree> owned(decoded);
  const int channels = wav.channels;
  // 16-bit stereo gives 2 × 2 = 4 bytes a frame. The floor of one channel keeps the divisor from
  // being zero, because the channel count is only refused further down.
  const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(wav.format) / 8) *
                                 static_cast<std::size_t>(std::max(channels, 1));
  const std::size_t frames = length / frameBytes;
  if (const std::string refused = RefusedShape(channels, wav.freq, frames, limits); !refused.empty()) {
    return Fail(error, refused);
  }
  if (frames == 0) return Fail(error, "holds no sound");

  SDL_AudioCVT cvt;
  // Rate and channel count are the same on both sides, so only the sample format changes and the
  // frame count holds.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0) {
    return Fail(error, std::string("has a sample format that cannot be converted (") + SDL_GetError() + ")");
  }
  const std::size_t inBytes = frames * frameBytes;
  const std::size_t workBytes = inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
  // SDL converts in place, so the buffer must hold the input times len_mult as well as the final
  // floats. For 1000 frames of 16-bit stereo with len_mult 2, both come to 8000 bytes, or 2000
  // floats; adding 3 rounds up to whole floats.
  std::vector<float> samples((std::max(workBytes, frames * static_cast<std::size_t>(channels) * sizeof(float)) + 3) / 4);
  std::memcpy(samples.data(), decoded, inBytes);
  // Nothing is needed when the file already holds native floats: the copied bytes are the samples.
  if (cvt.needed != 0) {
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      return Fail(error, std::string("could not be converted (") + SDL_GetError() + ")");
    }
  }
  samples.resize(frames * static_cast<std::size_t>(channels));
  samples.shrink_to_fit();
  return std::make_shared<AudioClip>(std::move(name), wav.freq, channels, std::move(samples));
}

// -- Ogg Vorbis -------------------------------------------------------------------

/// The few libvorbisfile functions used (the library SDL_mixer decodes Ogg with).
struct VorbisApi {
  decltype(&ov_open_callbacks) open = nullptr;
  decltype(&ov_info) info = nullptr;
  decltype(&ov_read_float) readFloat = nullptr;
  decltype(&ov_clear) clear = nullptr;
};

const VorbisApi* Vorbis(std::string* /*why*/) {
  static const VorbisApi api{&ov_open_callbacks, &ov_info, &ov_read_float, &ov_clear};
  return &api;
}

/// The file's bytes as a stream for libvorbisfile's callbacks.
struct MemoryStream {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;

  static std::size_t Read(void* into, std::size_t size, std::size_t count, void* self) {
    auto& stream = *static_cast<MemoryStream*>(self);
    if (size == 0) return 0;
    const std::size_t left = stream.bytes->size() - stream.at;
    // Only whole items are delivered, as with fread: 10 bytes left and items of 4 give 2 items,
    // and the position moves by 8.
    const std::size_t items = std::min(count, left / size);
    std::memcpy(into, stream.bytes->data() + stream.at, items * size);
    stream.at += items * size;
    return items;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(self);
    const auto size = static_cast<ogg_int64_t>(stream.bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream.at);
    if (whence == SEEK_END) base = size;
    const ogg_int64_t target = base + offset;
    // Seeking exactly to the end is allowed, which is how the decoder learns the length. A refused
    // seek leaves the position alone, so it never passes the size and the subtraction in Read
    // cannot wrap.
    if (target < 0 || target > size) return -1;
    stream.at = static_cast<std::size_t>(target);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<MemoryStream*>(self)->at); }
};

AudioClipPtr LoadOgg(const std::vector<std::uint8_t>& bytes, std::string name, std::string* error,
                     const SoundFileLimits& limits) {
  const VorbisApi* vorbis = Vorbis(error);
  if (vorbis == nullptr) return nullptr;
  MemoryStream stream{&bytes};
  // No close callback: the bytes belong to the caller, so clearing the decoder must not release
  // them.
  const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
  OggVorbis_File file;
  if (vorbis->open(&stream, &file, nullptr, 0, callbacks) != 0) {
    return Fail(error, "is not an Ogg Vorbis file that can be read");
  }
  // Declared only after a successful open, so each later return clears the decoder, while file and
  // stream still exist.
  struct Closer {
    const VorbisApi* vorbis;
    OggVorbis_File* file;
    ~Closer() { vorbis->clear(file); }
  } closer{vorbis, &file};

  const vorbis_info* info = vorbis->info(&file, -1);
  if (info == nullptr) return Fail(error, "is not an Ogg Vorbis file that can be read");
  const int channels = info->channels;
  const long rate = info->rate;
  if (const std::string refused = RefusedShape(channels, rate, 0, limits); !refused.empty()) return Fail(error, refused);

  std::vector<float> samples;
  std::size_t frames = 0;
  // No section has this number, so the first piece is checked too. Chained Ogg files can change
  // format between sections, but a clip has one rate and one channel count.
  int section = -1;
  for (;;) {
    float** pcm = nullptr;
    int piece = 0;
    const long got = vorbis->readFloat(&file, &pcm, kOggPieceFrames, &piece);
    if (got == 0) break;
    if (got < 0) return Fail(error, fmt::format("is damaged (Vorbis error {0} after {1} frames)", got, frames));
    if (piece != section) {
      section = piece;
      const vorbis_info* now = vorbis->info(&file, piece);
      if (now == nullptr || now->channels != channels || now->rate != rate) {
        return Fail(error, "changes its channels or sample rate part-way through");
      }
    }
    frames += static_cast<std::size_t>(got);
    // Runs before the piece is appended, so samples never grows beyond maxSamples.
    if (const std::string refused = RefusedShape(channels, rate, frames, limits); !refused.empty()) {
      return Fail(error, refused);
    }
    // Grown by hand: doubling past the limit would hold twice what is allowed.
    const std::size_t needed = frames * static_cast<std::size_t>(channels);
    // The cap cannot fall below needed, which has just passed the limit check. From a capacity of
    // 10,000,000, doubling would ask for 20,000,000 and gets 16,777,216 under the default limit.
    if (needed > samples.capacity()) samples.reserve(std::min(std::max(needed, 2 * samples.capacity()), limits.maxSamples));
    for (long i = 0; i < got; ++i) {
      // The decoder returns one array per channel; the clip is interleaved, so stereo becomes left
      // 0, right 0, left 1, right 1.
      for (int channel = 0; channel < channels; ++channel) samples.push_back(pcm[channel][i]);
    }
  }
  if (frames == 0) return Fail(error, "holds no sound");
  samples.shrink_to_fit();
  return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace

AudioClipPtr LoadSoundFile(const std::filesystem::path& path, std::string name, std::string* error,
                           const SoundFileLimits& limits) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path, limits, error);
  if (!bytes) return nullptr;
  // Bytes 4 to 7 hold the RIFF size and are skipped. Other RIFF types, such as AVI, fall through
  // to the final refusal.
  if (StartsWith(*bytes, 0, "RIFF") && StartsWith(*bytes, 8, "WAVE")) return LoadWav(*bytes, std::move(name), error, limits);
  if (StartsWith(*bytes, 0, "OggS")) return LoadOgg(*bytes, std::move(name), error, limits);
  return Fail(error, bytes->empty() ? "is empty" : "is neither a WAV nor an Ogg Vorbis file");
}

}  // namespace engine
