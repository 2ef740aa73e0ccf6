#include "nucleu/harta_cache.h"

HartaCache& HartaCache::memorie()
{
    static HartaCache* cache = new HartaCache; // lives for the whole run
    return *cache;
}

#include "moc_harta_cache.cpp"
