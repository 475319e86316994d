// Any bytes as a script file (`deepbore --script FILE`), read from disk: the
// script, or one error of one line that names the file and stays short (under 300
// bytes) whatever the input quoted, with no NUL, line break or other control
// character in it; reading the file gives exactly what parsing its text gives.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/app/Script.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// The longest message a bad script gives: the path, the line number and a
/// sentence quoting at most an excerpt of the line.
constexpr std::size_t kMostMessageBytes = 300;

bool IsOneLine(std::string_view message) {
  return std::none_of(message.begin(), message.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20u || byte == 0x7Fu;
  });
}

}  // namespace

DEEPBORE_FUZZ_TARGET(script_file) {
  static const fuzz::ScratchDirectory scratch("script-file");
  const std::string_view text = fuzz::Text(data, size);
  const std::filesystem::path file = scratch.Write("run.txt", text);
  std::string readError;
  const std::optional<engine::Script> read = engine::ReadScriptFile(file, &readError);
  std::string parseError;
  const std::optional<engine::Script> parsed = engine::ParseScript(text, file.string(), &parseError);
  fuzz::Require(read.has_value() == parsed.has_value());
  if (!read) {
    fuzz::Require(readError == parseError && readError.starts_with(file.string() + ":"));
    fuzz::Require(readError.size() < file.string().size() + kMostMessageBytes && IsOneLine(readError));
    return 0;
  }
  fuzz::Require(readError.empty() && read->file == file.string() && read->commands.size() == parsed->commands.size());
  return 0;
}

// Lines whose values are long or binary: each message quotes a piece of them.
DEEPBORE_FUZZ_SEEDS(script_file) {
  return {
      "wait " + std::string(100000, '9') + "\n",
      "wait x" + std::string(100000, '9') + "\n",
      "key " + std::string(50000, 'K') + " tap\n",
      std::string("key Left ta\0p\n", 14),
      std::string("ju\0mp\n", 6),
      "touch \x1b[2J 1 1\n",
      "frames " + std::string(100000, '1') + "\n",
      "seed " + std::string(100000, '4') + "\n",
      "version " + std::string(100000, 'v') + "\nquit\n",
      "press " + std::string(100000, 'P') + "\n",
      "drag " + std::string(1000, 'D') + " 1 " + std::string(1000, '2') + " 1\n",
      "key \xff\xfe\xc3 down\n",
      std::string(200000, 'w'),
  };
}
