/*
 * Holds the process-wide cache object, creates its tile store on demand and hands out providers
 * that all work over that store. The clock is kept apart from the object, so it can be replaced
 * before the cache exists.
 */
#include "nucleu/harta/harta_cache.h"

#include "nucleu/ceas.h"
#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/furnizor_dale.h"
#include "nucleu/program.h"

#include <QDir>

namespace {
Ceas* s_ceas = nullptr;
}

HartaCache& HartaCache::memorie()
{
    static HartaCache* cache = new HartaCache; // lives for the whole run
    return *cache;
}

DepozitDale& HartaCache::depozit()
{
    if (!depozit_)
        depozit_ = std::make_unique<DepozitDale>(QDir(Program::dosar()).filePath(QStringLiteral("harta_dale.sqlite")));
    return *depozit_;
}

std::unique_ptr<FurnizorDale> HartaCache::furnizor() { return std::make_unique<FurnizorDale>(memorie().depozit()); }

Ceas& HartaCache::ceas() { return s_ceas ? *s_ceas : Ceas::sistem(); }

// The pointer is not owned and must outlive its use; null brings back the system clock.
void HartaCache::seteazaCeas(Ceas* ceas) { s_ceas = ceas; }

#include "moc_harta_cache.cpp"
