// The start-up heap: one large step, with huge pages.
#include "platform/win32/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// More than the main window takes to its editable state, so the whole start runs
// inside the first step.
constexpr std::size_t kHeapStep = 64 * kMiB;
// The window's largest blocks (its painted image) stay in the heap and its pages.
constexpr std::size_t kLargeBlock = 32 * kMiB;
constexpr std::size_t kHugePage = 2 * kMiB;
// Larger than what the heap holds free at the start, so allocating it grows the heap.
constexpr std::size_t kFirstGrowth = kMiB;

}  // namespace

void GrowHeapInLargeSteps() {
  if (mallopt(M_TOP_PAD, static_cast<int>(kHeapStep)) != 1) return;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
  // Memory given back would come back later as fresh pages again.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapStep));
  void* first = std::malloc(kFirstGrowth);
  if (!first) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(first) + kHugePage - 1) & ~(kHugePage - 1);
  std::free(first);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  // Where the system has no huge pages this changes nothing.
  if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
