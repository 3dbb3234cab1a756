/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first call of Get
 * or LoadError, from whichever thread, runs Load through Instance; callers arriving meanwhile wait
 * and then read the same stored result. A failure is stored just as a success is, so loading is
 * not tried again in the same run.
 */
#include "platform/CurlLibrary.h"

#include "base/Log.h"

#include <dlfcn.h>

#include <mutex>

namespace Beatclash::Platform {
namespace {

// The name the library is installed under; a fixed name, never taken from input.
constexpr const char* CURL_SONAME = "libcurl.so.4";

struct Loaded {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

// The cast takes its type from the slot, so each signature in CurlLibrary must match the library's
// function: a name looked up at run time gives the compiler nothing to check against.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& slot, std::string& error) {
    void* symbol = ::dlsym(handle, name);
    if (!symbol) {
        error = std::string(CURL_SONAME) + " has no " + name;
        return false;
    }
    slot = reinterpret_cast<Function>(symbol);
    return true;
}

Loaded Load() {
    Loaded loaded;
    // RTLD_NOW makes an unresolved function fail here instead of at some later call; RTLD_LOCAL
    // keeps curl's symbols out of the lookups of libraries loaded afterwards.
    void* handle = ::dlopen(CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        loaded.error = std::string("cannot load ") + CURL_SONAME + (reason ? std::string(": ") + reason : "");
        LogWarning("Http: " + loaded.error);
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    std::string& e = loaded.error;
    // The chain stops at the first missing name, so the error tells of that one and the slots
    // after it stay null.
    loaded.ok =
        Resolve(handle, "curl_global_init", c.global_init, e) && Resolve(handle, "curl_easy_init", c.easy_init, e) &&
        Resolve(handle, "curl_easy_cleanup", c.easy_cleanup, e) &&
        Resolve(handle, "curl_easy_setopt", c.easy_setopt, e) &&
        Resolve(handle, "curl_easy_getinfo", c.easy_getinfo, e) &&
        Resolve(handle, "curl_easy_strerror", c.easy_strerror, e) &&
        Resolve(handle, "curl_slist_append", c.slist_append, e) &&
        Resolve(handle, "curl_slist_free_all", c.slist_free_all, e) &&
        Resolve(handle, "curl_multi_init", c.multi_init, e) &&
        Resolve(handle, "curl_multi_cleanup", c.multi_cleanup, e) &&
        Resolve(handle, "curl_multi_add_handle", c.multi_add_handle, e) &&
        Resolve(handle, "curl_multi_remove_handle", c.multi_remove_handle, e) &&
        Resolve(handle, "curl_multi_perform", c.multi_perform, e) &&
        Resolve(handle, "curl_multi_info_read", c.multi_info_read, e) &&
        Resolve(handle, "curl_multi_poll", c.multi_poll, e) &&
        Resolve(handle, "curl_multi_wakeup", c.multi_wakeup, e) && Resolve(handle, "curl_url", c.url, e) &&
        Resolve(handle, "curl_url_cleanup", c.url_cleanup, e) && Resolve(handle, "curl_url_set", c.url_set, e) &&
        Resolve(handle, "curl_url_get", c.url_get, e) && Resolve(handle, "curl_free", c.free, e);
    if (!loaded.ok) {
        LogWarning("Http: " + e);
        return loaded;
    }
    // Has to succeed before the other curl functions are used. When it fails the table is already
    // filled, but ok is false and Get still returns null.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        e = "curl could not initialise";
        LogWarning("Http: " + e);
    }
    // The library stays loaded for the rest of the run: transfers and their handles live in it.
    return loaded;
}

const Loaded& Instance() {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    const Loaded& loaded = Instance();
    return loaded.ok ? &loaded.library : nullptr;
}

// Triggers the load too if nothing has yet; empty when it succeeded.
const std::string& CurlLibrary::LoadError() { return Instance().error; }

}  // namespace Beatclash::Platform
