#include "engine/object/Weak.h"

#include "engine/log/Trace.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::detail {
namespace {

// "T = Corvane::Mover" out of the signature of WeakTargetSignature<T>: GCC writes
// "... [with T = X]", Clang "... [T = X]". Anything else is shown whole.
std::string_view TargetName(std::string_view signature) {
  const std::size_t start = signature.find("T = ");
  const std::size_t end = signature.rfind(']');
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) return signature;
  return signature.substr(start + 4, end - start - 4);
}

}  // namespace

void EmptyWeakDereferenced(const char* targetSignature, ObjectId id) {
  const std::string_view type = TargetName(targetSignature);
  const std::string what =
      id.IsNull() ? std::string("the handle was never set (default or nullptr)")
                  : fmt::format("its target (id {0}:{1}) has been destroyed", id.index, id.generation);
  const std::string text = fmt::format(
      "engine::Weak<{0}>: '->' or '*' used on an empty handle: {1}. Check it first where it may be empty: "
      "if ({0}* target = handle.Get()) {{ ... }}",
      type, what);
  // Straight to stderr: the console log may be muted (tests) and we abort next.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  if (trace::Enabled()) trace::Log(true, text);
  std::abort();
}

}  // namespace engine::detail
