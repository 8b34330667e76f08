#include "platform/WorkingSet.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace workingset {

#if defined(__linux__)
namespace {

bool endsWith(const char* s, const char* suffix)
{
    const size_t n = std::strlen(s);
    const size_t m = std::strlen(suffix);
    return n >= m && std::strcmp(s + n - m, suffix) == 0;
}

bool fontFile(const char* path)
{
    for (const char* suffix : {".ttf", ".ttc", ".otf", ".otc", ".pfb"})
        if (endsWith(path, suffix))
            return true;
    return false;
}

struct Mapping {
    unsigned long start = 0;
    unsigned long end = 0;
    char perms[8] = {};
    char path[512] = {};
    long rss = -1;
    long anonymous = -1;
    bool usable = false;
};

// Code (r-xp) and font files, read-only, backed by a file, and without a single page of their own.
bool canLetGo(const Mapping& m)
{
    if (!m.usable || m.path[0] != '/' || m.rss <= 0 || m.anonymous != 0)
        return false;
    // Devices, memory files and files removed since they were mapped are not plain files on disk.
    if (std::strncmp(m.path, "/dev/", 5) == 0 || std::strncmp(m.path, "/memfd:", 7) == 0 || endsWith(m.path, " (deleted)"))
        return false;
    if (std::strchr(m.perms, 'w'))
        return false;
    return std::strcmp(m.perms, "r-xp") == 0 || (m.perms[0] == 'r' && fontFile(m.path));
}

void letGo(const Mapping& m, Trimmed& t)
{
    if (!canLetGo(m))
        return;
    if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) {
        ++t.mappings;
        t.kilobytes += m.rss;
    }
}

}  // namespace
#endif

void releaseFreedHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Trimmed trim()
{
    Trimmed t;
    releaseFreedHeap();
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/smaps", "re");
    if (!f)
        return t;
    // One mapping's header line, then its "Key: value kB" lines; the next header ends it.
    Mapping m;
    char line[1024];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[8] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &start, &end, perms, &pathAt) >= 3 && pathAt > 0) {
            letGo(m, t);
            m = Mapping();
            m.start = start;
            m.end = end;
            std::memcpy(m.perms, perms, sizeof m.perms);
            const char* path = line + pathAt;
            const size_t len = std::strcspn(path, "\n");
            // A path too long for the buffer is left alone rather than cut.
            m.usable = end > start && len < sizeof m.path;
            if (m.usable) {
                std::memcpy(m.path, path, len);
                m.path[len] = '\0';
            }
            continue;
        }
        long kb = 0;
        if (std::sscanf(line, "Rss: %ld kB", &kb) == 1)
            m.rss = kb;
        else if (std::sscanf(line, "Anonymous: %ld kB", &kb) == 1)
            m.anonymous = kb;
    }
    letGo(m, t);
    std::fclose(f);
#endif
    return t;
}

}  // namespace workingset
