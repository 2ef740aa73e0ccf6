#include "nucleu/semnale_video.h"

SemnalNumar& semnalOpreste()
{
    static SemnalNumar* s = new SemnalNumar; // lives for the whole run
    return *s;
}

SemnalNumar& semnalReia()
{
    static SemnalNumar* s = new SemnalNumar;
    return *s;
}

#include "moc_semnale_video.cpp"
