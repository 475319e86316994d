#pragma once
// Sound files for the tests of sound loading: WAV images of any format built
// byte by byte (so broken and unusual ones can be made too), and a small Ogg
// Vorbis file kept next to this header.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound_file_test {

/// data/two_tones.ogg: 0.25 s (5513 frames) of stereo at 22050 Hz, a 440 Hz sine
/// at 0.5 on the left and a 660 Hz sine at 0.25 on the right, both under a
/// half-sine envelope. Encoded with libvorbisenc at quality 0.2.
inline std::filesystem::path TwoTonesOgg() {
  return std::filesystem::path(__FILE__).parent_path() / "data" / "two_tones.ogg";
}
inline constexpr std::size_t kTwoTonesFrames = 5513;

struct WavFormat {
  std::uint16_t tag = 1;  // 1 integer PCM, 3 float
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
};

/// A RIFF/WAVE image holding data; claimedDataBytes, when given, is what the
/// data chunk's header says (a larger claim makes a truncated file).
inline std::vector<std::uint8_t> WavImage(const WavFormat& format, std::span<const std::uint8_t> data,
                                          std::optional<std::uint32_t> claimedDataBytes = std::nullopt) {
  std::vector<std::uint8_t> out;
  out.reserve(44 + data.size());
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto dataBytes = claimedDataBytes.value_or(static_cast<std::uint32_t>(data.size()));
  const std::uint32_t blockAlign = format.channels * (format.bits / 8u);
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(format.tag);
  u16(format.channels);
  u32(format.rate);
  u32(format.rate * blockAlign);
  u16(blockAlign);
  u16(format.bits);
  tag("data");
  u32(dataBytes);
  for (std::uint8_t byte : data) out.push_back(byte);
  return out;
}

/// Little-endian bytes of 16-bit samples.
inline std::vector<std::uint8_t> Pcm16(std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace sound_file_test
