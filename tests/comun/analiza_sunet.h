#pragma once
// Test helper: what a piece of 16-bit PCM holds: its samples, the level of one frequency
// (Goertzel's filter, no transform library), the strongest frequency, and clipping.
//
//   auto s = analiza::esantioane(pcm);
//   double f = analiza::frecventaDominanta(s, 8000);      // Hz
//   double db = analiza::nivelDb(s, 8000, 1000);          // dB of the 1 kHz tone
#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace analiza {

inline std::vector<int16_t> esantioane(const QByteArray& pcm)
{
    std::vector<int16_t> r(size_t(pcm.size() / 2));
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = int16_t(uint16_t(uint8_t(pcm[qsizetype(2 * i)])) | uint16_t(uint8_t(pcm[qsizetype(2 * i + 1)])) << 8);
    return r;
}

// The mean power of frequency `f` (Hz) in `s` sampled at `rata`, as the squared amplitude of
// that sinusoid: a full-scale sine gives about 32767².
inline double putere(const std::vector<int16_t>& s, int rata, double f)
{
    if (s.empty())
        return 0;
    const double w = 2 * M_PI * f / rata;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (int16_t x : s) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double p = s1 * s1 + s2 * s2 - c * s1 * s2;
    const double n = double(s.size());
    return 4 * p / (n * n);
}

inline double nivelDb(const std::vector<int16_t>& s, int rata, double f)
{
    return 10 * std::log10(std::max(putere(s, rata, f), 1e-9));
}

// The frequency with the most power, from `de` to the highest frequency the rate can hold, in
// steps of `pas` Hz.
inline double frecventaDominanta(const std::vector<int16_t>& s, int rata, double pas = 10, double de = 50)
{
    double bun = 0, maxim = -1;
    for (double f = de; f < rata / 2.0; f += pas) {
        const double p = putere(s, rata, f);
        if (p > maxim) {
            maxim = p;
            bun = f;
        }
    }
    return bun;
}

// Samples at either end of the 16-bit range (a clipped signal sits there).
inline size_t taiate(const std::vector<int16_t>& s)
{
    return size_t(std::count_if(s.begin(), s.end(), [](int16_t x) { return x == 32767 || x == -32768; }));
}

inline int16_t varf(const std::vector<int16_t>& s)
{
    int m = 0;
    for (int16_t x : s)
        m = std::max(m, std::abs(int(x)));
    return int16_t(std::min(m, 32767));
}

} // namespace analiza
