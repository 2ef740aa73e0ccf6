#pragma once
// libcurl, loaded at its first use instead of with the program: the streams' transport and its
// trust (PinOstrel::transferNou) call it through this table, so the application library does
// not link it, and the start does not wait for it and the libraries it brings in.
//
//   const CurlLaCerere* c = CurlLaCerere::api();   // null when libcurl cannot be loaded
//   CURL* e = c->curl_easy_init();
//
// Each member is the libcurl function of the same name. Loaded once, on the first call, from any
// thread; curl_global_init has run by the time api() returns.
#include <curl/curl.h>

#define OSTREL_FUNCTII_CURL(X)                                                                                         \
    X(curl_global_init)                                                                                                \
    X(curl_easy_init)                                                                                                  \
    X(curl_easy_setopt)                                                                                                \
    X(curl_easy_getinfo)                                                                                               \
    X(curl_easy_pause)                                                                                                 \
    X(curl_easy_perform)                                                                                               \
    X(curl_easy_cleanup)                                                                                               \
    X(curl_easy_strerror)                                                                                              \
    X(curl_multi_init)                                                                                                 \
    X(curl_multi_setopt)                                                                                               \
    X(curl_multi_assign)                                                                                               \
    X(curl_multi_add_handle)                                                                                           \
    X(curl_multi_remove_handle)                                                                                        \
    X(curl_multi_socket_action)                                                                                        \
    X(curl_multi_info_read)                                                                                            \
    X(curl_multi_cleanup)                                                                                              \
    X(curl_slist_append)                                                                                               \
    X(curl_slist_free_all)

struct CurlLaCerere {
#define OSTREL_MEMBRU_CURL(f) decltype(&::f) f = nullptr;
    OSTREL_FUNCTII_CURL(OSTREL_MEMBRU_CURL)
#undef OSTREL_MEMBRU_CURL

    static const CurlLaCerere* api();
};
