// A sound designer's files in content/sounds/: a WAV or Ogg file named after a
// clip replaces it (and skips its synthesis); a file that cannot be used keeps
// the generated sound and names the file in one error line; a file named after
// no clip, or a second file for one clip, is ignored with an info line.
#include "engine/audio/SoundFileTestSupport.h"

#include "content/audio/SoundLibrary.h"
#include "engine/log/Log.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Corvane::Content::SoundLibrary;
using engine::LogLevel;
using namespace sound_file_test;

/// Lines of one level that mention fragment.
std::vector<std::string> LinesWith(const engine::LogCapture& log, LogLevel level, const std::string& fragment) {
  // A line counts once however often it holds the fragment, so the sizes checked below are numbers
  // of log lines. The match is plain and case-sensitive, and an empty fragment would match every
  // line.
  std::vector<std::string> found;
  for (const std::string& line : log.Texts(level)) {
    if (line.find(fragment) != std::string::npos) found.push_back(line);
  }
  return found;
}

TEST(SoundOverride, WavAndOggFilesReplaceTheirClips) {
  const testing_support::TempDirectory directory;
  // 0.1 s of stereo at 22050 Hz: a ramp on the left, its negative on the right.
  std::vector<std::int16_t> ramp;
  // Each turn appends one interleaved frame, left then right: 2205 frames make 4410 values. The
  // largest is 2204 * 10 = 22040, which fits in 16 bits with either sign.
  for (int i = 0; i < 2205; ++i) {
    ramp.push_back(static_cast<std::int16_t>(i * 10));
    ramp.push_back(static_cast<std::int16_t>(-i * 10));
  }
  WriteFile(directory / "explosion.wav", WavImage({1, 2, 22050, 16}, Pcm16(ramp)));
  // The upper-case extension is deliberate: the clip must be found whatever the case of the file's
  // ending.
  std::filesystem::copy_file(TwoTonesOgg(), directory / "hangar_music.OGG");
  WriteFile(directory / "README.md", std::string("notes for the team"));

  // The capture has to exist before the library, because the constructor reads the directory and
  // logs what it finds there.
  engine::LogCapture log;
  const SoundLibrary library(directory.Path());
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

  const engine::AudioClipPtr explosion = library.Get("explosion");
  ASSERT_NE(explosion, nullptr);
  EXPECT_TRUE(explosion->IsReady()) << "read from the file, nothing to synthesize";
  EXPECT_EQ(explosion->Name(), "explosion");
  EXPECT_EQ(explosion->SampleRate(), 22050);
  EXPECT_EQ(explosion->Channels(), 2);
  ASSERT_EQ(explosion->Samples().size(), ramp.size());
  // The step is odd, so the checks alternate between channels: index 0 is left, 401 is right, 802
  // is left again. Index 401 belongs to frame 200, so it expects -2000 / 32768, about -0.061.
  // Swapped or mixed-down channels would fail here.
  for (std::size_t i = 0; i < ramp.size(); i += 401) {
    EXPECT_NEAR(explosion->Samples()[i], ramp[i] / 32768.0f, 1e-6f) << "sample " << i << ": played as it is";
  }
  EXPECT_EQ(library.OverrideFile("explosion"), directory / "explosion.wav");
  EXPECT_EQ(LinesWith(log, LogLevel::Info, (directory / "explosion.wav").string()).size(), 1u);

  const engine::AudioClipPtr music = library.Get("hangar_music");
  EXPECT_TRUE(music->IsReady());
  EXPECT_EQ(music->FrameCount(), kTwoTonesFrames) << "the file's length, not the generated 48 s";
  EXPECT_EQ(library.OverrideFile("hangar_music"), directory / "hangar_music.OGG");

  EXPECT_FALSE(library.Get("trap_hit")->IsReady()) << "the others are still generated, when needed";
  EXPECT_TRUE(library.OverrideFile("trap_hit").empty());
  EXPECT_TRUE(LinesWith(log, LogLevel::Info, "README").empty()) << "files that are not sounds are not looked at";
}

TEST(SoundOverride, ABrokenFileKeepsTheGeneratedSoundAndIsNamedInOneError) {
  const std::int16_t some[] = {100, 200, 300, 400, 500, 600};
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
  };
  // In order: an empty file, plain text, a WAV whose sizes disagree with its six samples, a WAV
  // with six channels, and an Ogg file that ends just after its first bytes.
  const Case cases[] = {
      {"explosion.wav", {}},
      {"explosion.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}},
      {"explosion.wav", WavImage({1, 1, 22050, 16}, Pcm16(some), 1 << 20)},  // truncated
      {"explosion.wav", WavImage({1, 6, 22050, 16}, Pcm16(some))},  // one frame of 5.1
      {"explosion.ogg", {'O', 'g', 'g', 'S', 0, 0, 0, 0}},
  };
  // A library built without a directory gives the length to compare with. Asking for it
  // synthesizes nothing.
  const double generatedLength = SoundLibrary().Get("explosion")->Length();
  for (const Case& c : cases) {
    // A new directory for each case keeps an earlier case's broken file from adding a second
    // error.
    const testing_support::TempDirectory directory;
    const auto path = directory / c.file;
    WriteFile(path, c.bytes);
    engine::LogCapture log;
    const SoundLibrary library(directory.Path());
    const auto errors = log.Texts(LogLevel::Error);
    // This must stop the test on failure, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.file;
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("generated sound stays"), std::string::npos) << errors[0];
    const engine::AudioClipPtr clip = library.Get("explosion");
    EXPECT_FALSE(clip->IsReady()) << "still the generated clip, made when needed";
    EXPECT_DOUBLE_EQ(clip->Length(), generatedLength);
    EXPECT_TRUE(library.OverrideFile("explosion").empty());
  }
}

TEST(SoundOverride, FilesThatReplaceNothingAreIgnoredWithAnInfoLine) {
  const testing_support::TempDirectory directory;
  const std::int16_t some[] = {100, 200, 300, 400};
  const auto wav = WavImage({1, 1, 22050, 16}, Pcm16(some));
  WriteFile(directory / "drill_whine.wav", wav);  // no such clip
  WriteFile(directory / "trap_hit.wav", wav);
  // The Ogg file is written after the WAV but sorts before it ('o' before 'w'), so a library that
  // went by creation order would pick the wrong one.
  std::filesystem::copy_file(TwoTonesOgg(), directory / "trap_hit.ogg");  // read first: name order

  engine::LogCapture log;
  const SoundLibrary library(directory.Path());
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  const auto unknown = LinesWith(log, LogLevel::Info, (directory / "drill_whine.wav").string());
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_NE(unknown[0].find("ignored"), std::string::npos) << unknown[0];
  // Compares two booleans: the path must be empty for every clip except trap_hit, where both sides
  // are false.
  for (std::string_view name : SoundLibrary::kNames) EXPECT_EQ(library.OverrideFile(name).empty(), name != "trap_hit");

  EXPECT_EQ(library.OverrideFile("trap_hit"), directory / "trap_hit.ogg");
  // The WAV holds four mono frames, so the frame count shows which file the samples came from.
  EXPECT_EQ(library.Get("trap_hit")->FrameCount(), kTwoTonesFrames);
  const auto second = LinesWith(log, LogLevel::Info, (directory / "trap_hit.wav").string());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].find("already replaced"), std::string::npos) << second[0];
}

}  // namespace
