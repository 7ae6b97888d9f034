// The start-up heap: one large step, with huge pages.
#include "platform/win32/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uintptr_t kMiB = std::uintptr_t{1} << 20;
// More than the main window takes to its editable state, so the whole start runs
// inside the first step.
constexpr std::uintptr_t kHeapStep = 64 * kMiB;
// The window's largest blocks (its painted image) stay in the heap and its pages.
constexpr std::uintptr_t kLargeBlock = 32 * kMiB;
constexpr std::uintptr_t kHugePage = 2 * kMiB;
// Larger than what the heap holds free at the start, so allocating it grows the heap.
constexpr std::uintptr_t kFirstGrowth = kMiB;
// More than the heap's bookkeeping beside a block.
constexpr std::uintptr_t kBlockHeader = 64;

std::uintptr_t AlignDown(std::uintptr_t address) { return address & ~(kHugePage - 1); }
std::uintptr_t AlignUp(std::uintptr_t address) { return AlignDown(address + kHugePage - 1); }

}  // namespace

void GrowHeapInLargeSteps() {
  if (mallopt(M_TOP_PAD, static_cast<int>(kHeapStep)) != 1) return;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
  // Memory given back would come back later as fresh pages again.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapStep));
  void* first = std::malloc(kFirstGrowth);
  if (!first) return;
  // Once freed, the block is the start of the heap's free top. The growth wrote
  // just past its end, so huge pages can start only after that.
  const auto top = reinterpret_cast<std::uintptr_t>(first);
  std::free(first);
  const std::uintptr_t begin = AlignUp(top + kFirstGrowth + kBlockHeader);
  const std::uintptr_t end = AlignDown(reinterpret_cast<std::uintptr_t>(sbrk(0)));
  if (begin >= end) return;
  // A huge page fills only a range nothing has touched yet: offer them before the
  // heap writes there. Where the system has none this changes nothing.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  // The blocks to come start at the first huge page, not in the small pages
  // below it: one block, kept for good, fills the top up to there. It is never
  // touched, so it costs no memory.
  static void* keptBelowHugePages = nullptr;
  keptBelowHugePages = std::malloc(begin - top);
  // Taken from elsewhere than the top, it would hold nothing back.
  if (reinterpret_cast<std::uintptr_t>(keptBelowHugePages) != top) {
    std::free(keptBelowHugePages);
    keptBelowHugePages = nullptr;
  }
}
