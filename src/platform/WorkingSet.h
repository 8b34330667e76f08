#pragma once

// Hands back to the system what the process holds but no longer uses: the free heap (malloc_trim) and
// the resident pages of files it maps read-only and has never written to (the program's libraries'
// code and the font files). Such pages are the file's own bytes, so dropping them loses nothing: a page
// that is touched again is mapped again from the page cache. Pages a library wrote (its relocated data,
// even after it was made read-only) are never touched here. Worth calling once a burst of one-off work
// is over (the start, a closed main window); it takes a few milliseconds. Does nothing where the
// system offers no way.
namespace workingset {

struct Trimmed {
    long mappings = 0;   // mappings whose resident pages were let go
    long kilobytes = 0;  // their resident size before, in kB
};

Trimmed trim();

// Only the free heap, without looking at the mappings: cheap enough after any large reply.
void releaseFreedHeap();

}  // namespace workingset
