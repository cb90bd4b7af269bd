// libcurl, loaded when the first request is made. Linking it would load some thirty libraries at every start, though
// most builds never go online.
#pragma once

#include <curl/curl.h>
#include <dlfcn.h>

namespace ossivar {

class CurlLibrary {
  void* const library = dlopen("libcurl.so.4", RTLD_NOW);  // never closed: a name lookup may still be running in it
  bool complete = library != nullptr;

  void* find(const char* name) {
    void* function = library ? dlsym(library, name) : nullptr;
    complete = complete && function;
    return function;
  }

 public:
  /// Unless this is true, none of the functions may be called.
  bool isLoaded() const { return complete; }

#define OSSIVAR_CURL_FUNCTION(name) \
  decltype(&curl_##name) const name = reinterpret_cast<decltype(&curl_##name)>(find("curl_" #name))
  OSSIVAR_CURL_FUNCTION(global_init);
  OSSIVAR_CURL_FUNCTION(global_cleanup);
  OSSIVAR_CURL_FUNCTION(easy_init);
  OSSIVAR_CURL_FUNCTION(easy_cleanup);
  OSSIVAR_CURL_FUNCTION(easy_setopt);
  OSSIVAR_CURL_FUNCTION(easy_getinfo);
  OSSIVAR_CURL_FUNCTION(easy_strerror);
  OSSIVAR_CURL_FUNCTION(multi_init);
  OSSIVAR_CURL_FUNCTION(multi_cleanup);
  OSSIVAR_CURL_FUNCTION(multi_add_handle);
  OSSIVAR_CURL_FUNCTION(multi_remove_handle);
  OSSIVAR_CURL_FUNCTION(multi_perform);
  OSSIVAR_CURL_FUNCTION(multi_poll);
  OSSIVAR_CURL_FUNCTION(multi_info_read);
  OSSIVAR_CURL_FUNCTION(slist_append);
  OSSIVAR_CURL_FUNCTION(slist_free_all);
#undef OSSIVAR_CURL_FUNCTION
};

}  // namespace ossivar
