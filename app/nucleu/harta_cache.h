#pragma once
// The process-wide map-tile cache. Start-up touches it once so that it exists before any map
// opens; the map screens grow it with the tiles and their offline prefetch.
#include <QObject>

class HartaCache : public QObject {
    Q_OBJECT
public:
    // Created on first access; every access returns the same cache.
    static HartaCache& memorie();

private:
    HartaCache() = default;
};
