// The engine tests' counting allocator (tests/support/CountingAllocator.h): every
// heap call of engine_tests is counted, for the tests that assert none.
#define DEEPBORE_COUNTING_ALLOCATOR_MAIN
#include "support/CountingAllocator.h"
