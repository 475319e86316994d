// The benchmarks' counting allocator (tests/support/CountingAllocator.h): every
// heap call of deepbore_bench is counted, for the heap-call counters.
#define DEEPBORE_COUNTING_ALLOCATOR_MAIN
#include "tests/support/CountingAllocator.h"
