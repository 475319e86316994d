#pragma once
// CountingAllocator: counts every heap call the program makes, so a test or a
// benchmark can show that a steady frame makes none:
//
//   const heap_count::Counts before = heap_count::Now();
//   for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
//   EXPECT_EQ((heap_count::Now() - before).Calls(), 0u);
//
// What is counted, on every thread: malloc, calloc, realloc, free and the aligned
// allocations, whoever calls them: SDL, SDL_ttf, HarfBuzz and FreeType directly,
// C++ code through operator new and delete (libstdc++'s, like any replacement
// built on malloc, takes its memory there), so operator new is counted too.
//
// How: exactly one source file of a program defines DEEPBORE_COUNTING_ALLOCATOR_MAIN
// and includes this header, and nothing else (other headers may declare the
// allocation functions in ways that clash with the definitions):
//
//   #define DEEPBORE_COUNTING_ALLOCATOR_MAIN
//   #include "tests/support/CountingAllocator.h"
//
// That file then puts malloc and its relatives in front of glibc's, forwarding to
// __libc_malloc and friends, so the memory is glibc's as before. Under
// AddressSanitizer, which owns malloc itself, the counts come from its allocation
// hooks instead (ThreadSanitizer's likewise). Counting starts with the first call of Now(); until then each
// heap call pays a load and a branch. engine_tests and deepbore_bench each have
// such a file (CountingAllocator.cpp).

#include <cstdint>

namespace heap_count {

/// Heap calls counted so far.
struct Counts {
  /// malloc, calloc, realloc, memalign, posix_memalign, aligned_alloc, valloc
  /// (operator new among them).
  std::uint64_t allocations = 0;
  /// free of a non-null pointer (operator delete among them).
  std::uint64_t releases = 0;

  /// Every call that takes or gives back memory.
  constexpr std::uint64_t Calls() const { return allocations + releases; }

  constexpr Counts operator-(const Counts& earlier) const {
    return {allocations - earlier.allocations, releases - earlier.releases};
  }
  constexpr bool operator==(const Counts&) const = default;
};

/// The counts so far (all threads).
Counts Now();

}  // namespace heap_count

#ifdef DEEPBORE_COUNTING_ALLOCATOR_MAIN

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>

// A sanitizer that owns malloc (AddressSanitizer, ThreadSanitizer) cannot have it
// replaced: the counts come from its allocation hooks then.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DEEPBORE_COUNTING_ALLOCATOR_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DEEPBORE_COUNTING_ALLOCATOR_HOOKS 1
#endif
#endif

namespace heap_count::detail {

inline std::atomic<bool> counting{false};
inline std::atomic<std::uint64_t> allocations{0};
inline std::atomic<std::uint64_t> releases{0};

inline void Count(std::atomic<std::uint64_t>& counter) {
  if (counting.load(std::memory_order_relaxed)) counter.fetch_add(1, std::memory_order_relaxed);
}
inline void CountAllocation() { Count(allocations); }
inline void CountRelease(const volatile void* pointer) {
  if (pointer != nullptr) Count(releases);
}

}  // namespace heap_count::detail

heap_count::Counts heap_count::Now() {
  detail::counting.store(true, std::memory_order_relaxed);
  return {detail::allocations.load(std::memory_order_relaxed), detail::releases.load(std::memory_order_relaxed)};
}

#ifdef DEEPBORE_COUNTING_ALLOCATOR_HOOKS

// AddressSanitizer calls these for every allocation and release it serves.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace heap_count::detail {

inline void OnAllocation(const volatile void* /*pointer*/, std::size_t /*size*/) { CountAllocation(); }
inline const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &CountRelease) != 0;

}  // namespace heap_count::detail

#else  // glibc

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return ENOMEM;
  *out = pointer;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  heap_count::detail::CountAllocation();
  return __libc_valloc(size);
}
void free(void* pointer) noexcept {
  heap_count::detail::CountRelease(pointer);
  __libc_free(pointer);
}
}  // extern "C"

#endif  // DEEPBORE_COUNTING_ALLOCATOR_HOOKS
#endif  // DEEPBORE_COUNTING_ALLOCATOR_MAIN
