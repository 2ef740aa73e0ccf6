#pragma once
// The persistent store of map tiles: one SQLite file, one row per tile keyed by the SHA-256 of
// the tile's full address (never a part of the address in a path), holding the bytes and the
// moment until which they are fresh. The caller decides that moment (the map keeps every tile
// 90 days, whatever the server's caching headers say).
//
// Bounded: the rows' bytes stay within `limita`; when a write passes it, the least recently
// used rows go (last read or written first-come), down to about 90 % of the bound, so the
// store is never more than the one tile just written above it. A body that is empty or larger
// than maximDala is refused.
//
// Every file operation runs on the store's own thread, in the order asked; the file opens there
// on the first operation, so creating a store costs nothing on the calling thread. Two
// processes may share the file: SQLite's locking keeps it consistent (a writer waits up to 5 s
// for the other). A file that cannot be opened or is not a sound database is set aside (renamed
// with the suffix ".stricat-<time>") and the store starts again empty; nothing here throws.
// Reads and writes of SQL take bound parameters only.
//
//   DepozitDale d(cale);
//   co_await d.scrie(adresa, octeti, acum.addDays(90));
//   std::optional<DalaStocata> t = co_await d.citeste(adresa);   // nothing: not stored
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

struct DalaStocata {
    QByteArray octeti;
    QDateTime expira; // UTC
};

class DepozitDale {
public:
    static constexpr qint64 limitaImplicita = 419430400; // 400 MiB
    static constexpr qint64 maximDala = 2 * 1024 * 1024;

    explicit DepozitDale(QString cale, qint64 limita = limitaImplicita);
    // Waits for the operations asked and closes the file.
    ~DepozitDale();
    DepozitDale(const DepozitDale&) = delete;
    DepozitDale& operator=(const DepozitDale&) = delete;

    QString cale() const;
    qint64 limita() const;

    // The stored tile of `adresa`, fresh or not; nothing when there is none or the store cannot
    // be read. A read counts as a use for the bound's order.
    QCoro::Task<std::optional<DalaStocata>> citeste(QString adresa);
    // Until when the stored tile of `adresa` is fresh, without reading its bytes or counting a
    // use; nothing when there is none or the store cannot be read.
    QCoro::Task<std::optional<QDateTime>> expira(QString adresa);
    // Stores (or replaces) the tile of `adresa`. False when the body is refused or the write
    // failed.
    QCoro::Task<bool> scrie(QString adresa, QByteArray octeti, QDateTime expira);

    // What the file holds now: rows and their bytes (tests, benchmarks).
    struct Bilant {
        qint64 dale = 0;
        qint64 octeti = 0;
    };
    QCoro::Task<Bilant> bilant();
    // Whether a tile of `adresa` is stored, without counting a use (tests).
    QCoro::Task<bool> are(QString adresa);

    // The same calls, waiting on the calling thread (benchmarks, tests, a second process).
    std::optional<DalaStocata> citesteAcum(const QString& adresa);
    bool scrieAcum(const QString& adresa, const QByteArray& octeti, const QDateTime& expira);

    // How many times the file was set aside and rebuilt since this store was made (tests).
    int reconstruiri() const;

    struct Interior;

private:
    std::shared_ptr<Interior> d_;
};
