// The one file of content_tests that puts the counting allocator in front of
// glibc's (tests/support/CountingAllocator.h).
#define DEEPBORE_COUNTING_ALLOCATOR_MAIN
#include "tests/support/CountingAllocator.h"
