// Files written for the player are 0600 whatever the umask and whatever mode an
// old file at the same path had: the trace, screenshots, exported sounds.
#include "engine/file/PrivateFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/image/PngFile.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "support/ScopedUmask.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedUmask;
using testing_support::TempDirectory;

// Keeps the permission bits together with setuid, setgid and sticky, and drops the file type. If
// stat fails, the zeroed struct yields mode 0, which cannot pass for 0600.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// One way of writing a file; write returns false when it could not produce one.
struct Writer {
  const char* what;
  std::function<bool(const fs::path&)> write;
};

const Writer kWriters[] = {
    {"raw private file",
     [](const fs::path& path) {
       std::string error;
       PrivateFile file = OpenPrivateFile(path, &error);
       if (!file) return false;
       std::fputs("hello", file.get());
       // Text from fputs may sit in the stream's buffer until the close, so a failed write can
       // surface only here and the close decides the result.
       return ClosePrivateFile(std::move(file), path, &error);
     }},
    {"screenshot",
     [](const fs::path& path) {
       Texture texture("shot", 4, 4);
       texture.Fill({1, 2, 3, 255});
       return SavePng(texture, path);
     }},
    {"sound",
     [](const fs::path& path) {
       const AudioClip clip("beep", 22050, 1, std::vector<float>(64, 0.25f));
       return clip.SaveWav(path);
     }},
    {"trace",
     [](const fs::path& path) {
       TraceSink sink = trace::JsonLinesFile(path.string());
       if (!sink) return false;
       trace::SetSink(std::move(sink));
       trace::Event("onSomething");
       // An empty sink ends tracing to this file before the caller looks at its size.
       trace::SetSink({});
       return true;
     }},
};

TEST(PrivateFileTest, EveryFileWrittenForThePlayerIsOwnerOnly) {
  for (const Writer& writer : kWriters) {
    // A file created with the usual 0666 would end up 0666, 0644 or 0600 under these masks, so the
    // first two expose a writer that leaves the mode to the umask.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
      for (const bool oldFileThere : {false, true}) {
        SCOPED_TRACE(testing::Message() << writer.what << ", umask " << std::oct << mask
                                        << (oldFileThere ? ", over an old 0666 file" : ", new file"));
        TempDirectory dir;
        const fs::path path = dir / "out";
        if (oldFileThere) {
          std::ofstream(path) << "old contents, readable by everyone";
          // The stream's new file is subject to the umask in force, while chmod is not, so this
          // makes the old mode exactly 0666.
          ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        }
        // Set after the old file is prepared, so the mask acts on the writer alone. It goes out of
        // scope before the directory does.
        const ScopedUmask scoped(mask);
        ASSERT_TRUE(writer.write(path));
        EXPECT_EQ(ModeOf(path), mode_t{0600});
        EXPECT_GT(fs::file_size(path), 0u);
      }
    }
  }
}

TEST(PrivateFileTest, RefusesALinkAndAMissingDirectoryWithTheReason) {
  TempDirectory dir;
  std::ofstream(dir / "target") << "someone else's file";
  fs::create_symlink(dir / "target", dir / "link");
  std::string error;
  EXPECT_FALSE(OpenPrivateFile(dir / "link", &error));
  EXPECT_NE(error.find((dir / "link").string()), std::string::npos) << error;
  // Reading the target back shows that the refusal came before anything was truncated through the
  // link.
  std::ifstream kept(dir / "target");
  std::string contents;
  std::getline(kept, contents);
  EXPECT_EQ(contents, "someone else's file");

  // The same error string is reused, so this also needs the second failure to write its own
  // reason.
  EXPECT_FALSE(OpenPrivateFile(dir / "no-such-dir" / "file", &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
