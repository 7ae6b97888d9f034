// The heap of a program that builds a large window at its start.
#pragma once

// Lets the heap grow in one large step and puts the blocks to come on huge pages
// where the system has them, so that the many small blocks a window's start
// allocates do not each touch a fresh page. Call once, first thing in the
// program; a no-op under another allocator (a sanitizer's).
void GrowHeapInLargeSteps();
