/*
 * Fills the table of libcurl functions at run time, once; simultaneous first callers wait for that
 * attempt, and a failure is remembered, not retried.
 */
#include "nucleu/curl_la_cerere.h"

#include <QLibrary>

#include <mutex>

const CurlLaCerere* CurlLaCerere::api()
{
    static CurlLaCerere c;
    static bool incarcat = false;
    static std::once_flag o;
    std::call_once(o, [] {
        // Destroying a QLibrary does not unload the library, so the resolved pointers stay valid
        // after this local is gone.
        QLibrary biblioteca(QStringLiteral("curl"), 4);
        bool toate = biblioteca.load();
#define OSTREL_REZOLVA_CURL(f)                                                                                         \
    c.f = reinterpret_cast<decltype(c.f)>(biblioteca.resolve(#f));                                                    \
    toate = toate && c.f;
        OSTREL_FUNCTII_CURL(OSTREL_REZOLVA_CURL)
#undef OSTREL_REZOLVA_CURL
        if (!toate) {
            qWarning("libcurl nu poate fi încărcată: %s", qPrintable(biblioteca.errorString()));
            return;
        }
        incarcat = c.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return incarcat ? &c : nullptr;
}
