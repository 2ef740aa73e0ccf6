// libFuzzer target: whatever text reaches a report or the log, the redaction routine returns
// without crashing or hitting undefined behaviour, and masking its result again changes
// nothing.
#include "nucleu/redactare.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* date, size_t marime)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(date), qsizetype(marime));
    const QString o = redacteaza(text);
    if (redacteaza(o) != o)
        std::abort();
    return 0;
}
