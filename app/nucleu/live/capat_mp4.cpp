/*
 * Walks the top-level boxes of a stream that arrives in arbitrary pieces and notes the offset
 * after an mdat that follows a moof. adauga either collects a header into antet_ or skips content
 * up to sfarsitCutie_; cutieIntreaga then closes the box and readies the next header. State
 * carries over between calls, so pieces must come in stream order without gaps.
 */
#include "nucleu/live/capat_mp4.h"

#include <algorithm>
#include <cstring>

namespace {

quint64 bigEndian(const unsigned char* p, int n)
{
    quint64 v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

void CapatMp4::cutieIntreaga()
{
    if (std::memcmp(tip_, "moof", 4) == 0) {
        dupaMoof_ = true;
    } else if (std::memcmp(tip_, "mdat", 4) == 0 && dupaMoof_) {
        capat_ = sfarsitCutie_;
        // A second mdat after the same moof does not move capat_.
        dupaMoof_ = false;
    }
    inceputCutie_ = sfarsitCutie_;
    sfarsitCutie_ = -1;
    inAntet_ = 0;
}

void CapatMp4::adauga(QByteArrayView bucata)
{
    const qint64 n = bucata.size();
    qint64 i = 0;
    while (valid_) {
        const qint64 aici = primite_ + i;
        // Tested before the check for used-up input, so a box ending exactly with this piece is
        // closed in this call.
        if (sfarsitCutie_ >= 0 && aici == sfarsitCutie_) {
            cutieIntreaga();
            continue;
        }
        if (i >= n)
            break;
        if (sfarsitCutie_ >= 0) {
            // Inside a box's content: only its end matters.
            i += std::min(sfarsitCutie_ - aici, n - i);
            continue;
        }
        // A box header: 4 bytes of size and 4 of type, then 8 of size when the first four say 1.
        const int dorit = inAntet_ < 8 ? 8 : 16;
        const qint64 k = std::min<qint64>(dorit - inAntet_, n - i);
        std::memcpy(antet_ + inAntet_, bucata.data() + i, size_t(k));
        inAntet_ += int(k);
        i += k;
        if (inAntet_ < 8)
            continue;
        const quint64 marime32 = bigEndian(antet_, 4);
        if (marime32 == 1 && inAntet_ < 16)
            continue;
        const quint64 marime = marime32 == 1 ? bigEndian(antet_ + 8, 8) : marime32;
        const int lungimeAntet = marime32 == 1 ? 16 : 8;
        std::memcpy(tip_, antet_ + 4, 4);
        const bool primaCutie = inceputCutie_ == 0;
        // The upper limit keeps the cast to qint64 below from turning negative.
        if (marime32 == 0 || marime < quint64(lungimeAntet) || marime > quint64(1) << 62
            || (primaCutie && std::memcmp(tip_, "ftyp", 4) != 0)) {
            valid_ = false;
            break;
        }
        sfarsitCutie_ = inceputCutie_ + qint64(marime);
    }
    primite_ += n;
}
