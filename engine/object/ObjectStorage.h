#pragma once
// ObjectStorage: the memory of scene objects, components, data assets and routine
// frames, kept for reuse once they are freed. Objects come and go in steady play
// (a level section and its components every few seconds, a routine at each
// launch); with their blocks kept, making the next one takes a block from a free
// list instead of the heap, and freeing one gives it back, so a steady frame that
// destroys and creates objects makes no heap call once the same sizes have been
// seen.
//
// Blocks are sorted by size in steps of 16 bytes up to kLargestPooled; each size
// keeps at most kKeptPerSize free blocks (the rest go back to the heap), so a
// large scene unloaded once does not hold its memory for the rest of the run.
// Larger blocks and over-aligned ones go straight to the heap. Kept blocks stay
// reachable from the free lists until the process ends.
//
// Under AddressSanitizer nothing is kept (kKeepsBlocks is false): every block
// comes from the heap and goes back to it, so a use of a freed object or a
// second delete is reported as it would be without this storage (a kept block
// would hide both, and poisoning kept blocks hides their links from the leak
// checker).
//
// Reuse of the memory never revives an identity: a new Object made in a reused
// block takes a fresh slot generation (Object.h), so every handle to the object
// that lived there before stays empty.
//
// Main thread only, like the objects themselves.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_OBJECT_STORAGE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_OBJECT_STORAGE_UNDER_ASAN 1
#endif
#endif

namespace engine {

class ObjectStorage {
 public:
#ifdef ENGINE_OBJECT_STORAGE_UNDER_ASAN
  static constexpr bool kKeepsBlocks = false;
#else
  /// Whether freed blocks are kept at all (not under AddressSanitizer).
  static constexpr bool kKeepsBlocks = true;
#endif
  /// Blocks up to this size are kept; larger ones go to the heap each time.
  static constexpr std::size_t kLargestPooled = 1024;
  /// Free blocks kept per size class.
  static constexpr std::size_t kKeptPerSize = 128;

  /// A block of at least size bytes, aligned for any ordinary type.
  static void* Allocate(std::size_t size);
  /// Gives back a block from Allocate(size), with the same size.
  static void Release(void* block, std::size_t size) noexcept;
  /// Free blocks kept now, all sizes together (tests).
  static std::size_t KeptBlocks();
};

}  // namespace engine
