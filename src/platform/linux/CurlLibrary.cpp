/*
 * Opens libcurl with dlopen and fills a table of function pointers. The first call of get()
 * triggers this and later callers share the result. A failed open or a single absent symbol yields
 * a table of null pointers with loaded false, so callers must test loaded before using a pointer.
 */
#include "platform/linux/CurlLibrary.h"

#include <QDebug>

#include <dlfcn.h>

namespace {

// F is deduced from the struct field, so the cast takes the signature declared there; nothing
// checks it against the library.
template <class F>
bool bind(void* lib, const char* name, F& f)
{
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

CurlLibrary load()
{
    CurlLibrary c{};
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        qWarning().noquote() << "HTTP: libcurl cannot be loaded:" << dlerror();
        return c;
    }
    // The chain stops at the first absent symbol, and the partly filled table is then discarded.
    const bool all = bind(lib, "curl_global_init", c.global_init) && bind(lib, "curl_easy_init", c.easy_init)
        && bind(lib, "curl_easy_setopt", c.easy_setopt) && bind(lib, "curl_easy_getinfo", c.easy_getinfo)
        && bind(lib, "curl_easy_cleanup", c.easy_cleanup) && bind(lib, "curl_easy_strerror", c.easy_strerror)
        && bind(lib, "curl_multi_init", c.multi_init) && bind(lib, "curl_multi_add_handle", c.multi_add_handle)
        && bind(lib, "curl_multi_remove_handle", c.multi_remove_handle)
        && bind(lib, "curl_multi_cleanup", c.multi_cleanup) && bind(lib, "curl_multi_perform", c.multi_perform)
        && bind(lib, "curl_multi_poll", c.multi_poll) && bind(lib, "curl_multi_wakeup", c.multi_wakeup)
        && bind(lib, "curl_multi_info_read", c.multi_info_read) && bind(lib, "curl_mime_init", c.mime_init)
        && bind(lib, "curl_mime_addpart", c.mime_addpart) && bind(lib, "curl_mime_name", c.mime_name)
        && bind(lib, "curl_mime_data", c.mime_data) && bind(lib, "curl_mime_filename", c.mime_filename)
        && bind(lib, "curl_mime_type", c.mime_type) && bind(lib, "curl_mime_free", c.mime_free)
        && bind(lib, "curl_slist_append", c.slist_append) && bind(lib, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
        qWarning() << "HTTP: libcurl is too old (7.68 or later is needed)";
        return CurlLibrary{};
    }
    // Kept loaded for the life of the process.
    c.loaded = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
}

}  // namespace

const CurlLibrary& CurlLibrary::get()
{
    // Threads racing here wait for one load() to finish. A failure is kept as well, with no second
    // try.
    static const CurlLibrary library = load();
    return library;
}
