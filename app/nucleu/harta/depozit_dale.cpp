/*
 * Keeps tile bodies in one SQLite table and runs all its SQL on a pool of a single thread, so
 * operations need no lock among themselves and run in the order queued. The public operations only
 * copy their arguments into a lambda, queue it, and await or block on its future; the Interior
 * method of the same name does the work. Those methods go through deschide(), which opens the file
 * or replaces a damaged one. Reads note their use in memory, and the notes reach the file with a
 * later write, so a read seldom needs the write lock.
 */
#include "nucleu/harta/depozit_dale.h"

#include "nucleu/pe_fir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QVariant>

#include <QCoroFuture>

#include <algorithm>
#include <atomic>

// Everything below but the pool itself is touched only on the pool's one thread.
struct DepozitDale::Interior {
    QString cale;
    qint64 limita = 0;
    QThreadPool fir;
    // Qt registers connections by name for the whole process, so each store needs a name of its
    // own; two stores with one name would share a connection.
    QString conexiune = u"dale-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool deschis = false;
    qint64 total = 0;       // bytes of the rows, as this process last knew them
    qint64 ultimAcces = 0;  // the last use stamp handed out: strictly increasing
    QHash<QByteArray, qint64> acceseAmanate; // uses not written yet (written with the next write)
    // Atomic because reconstruiri() reads it on the caller's thread while the pool's thread raises
    // it.
    std::atomic<int> reconstruiri{0};

    // The `false` keeps Qt from opening the connection by itself; opening is left to deschide().
    QSqlDatabase db() const { return QSqlDatabase::database(conexiune, false); }

    qint64 acces()
    {
        // Two uses in one millisecond, or a clock set back, still get rising stamps: with
        // `ultimAcces` at 1000 and the clock at 990, the stamp is 1001. The eviction order rests
        // on this.
        ultimAcces = std::max(QDateTime::currentMSecsSinceEpoch(), ultimAcces + 1);
        return ultimAcces;
    }

    static QByteArray cheie(const QString& adresa)
    {
        return QCryptographicHash::hash(adresa.toUtf8(), QCryptographicHash::Sha256);
    }

    // Whether an error says the file is damaged or not a database at all (as opposed to busy,
    // locked by the other process, or out of space).
    static bool stricat(const QSqlError& e)
    {
        // 11 is SQLITE_CORRUPT and 26 is SQLITE_NOTADB; the message is matched too, in case the
        // same failure arrives under another code.
        const QString cod = e.nativeErrorCode();
        const QString t = e.text().toLower();
        return cod == QLatin1String("11") || cod == QLatin1String("26") || t.contains(QLatin1String("malformed"))
            || t.contains(QLatin1String("not a database"));
    }

    enum class Deschidere { reusita, stricat, esuata };

    // Opens the file and makes its table.
    Deschidere incearcaDeschiderea()
    {
        QDir().mkpath(QFileInfo(cale).absolutePath());
        // A retry finds the name already registered and takes that connection again instead of
        // adding a second one under it.
        QSqlDatabase d = QSqlDatabase::contains(conexiune) ? QSqlDatabase::database(conexiune, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexiune);
        d.setDatabaseName(cale);
        // Connection options take effect only when set before open(). With this one a blocked
        // statement waits up to 5000 ms before it fails as busy.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!d.open())
            return stricat(d.lastError()) ? Deschidere::stricat : Deschidere::esuata;
        Deschidere r = Deschidere::reusita;
        {
            // The query lives in an inner scope so that it is gone before the connection is closed
            // below.
            QSqlQuery q(d);
            // The sum must stay last: after the loop `q` still stands on its result, which fills
            // `total`. WAL lets one process read while the other writes, and IF NOT EXISTS lets an
            // existing file pass through unchanged.
            for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                    "CREATE TABLE IF NOT EXISTS dale (cheie BLOB PRIMARY KEY, date BLOB NOT NULL, "
                                    "marime INTEGER NOT NULL, expira INTEGER NOT NULL, acces INTEGER NOT NULL)",
                                    "CREATE INDEX IF NOT EXISTS dale_acces ON dale (acces)",
                                    "SELECT COALESCE(SUM(marime), 0) FROM dale"}) {
                if (!q.exec(QString::fromLatin1(sql))) {
                    r = stricat(q.lastError()) ? Deschidere::stricat : Deschidere::esuata;
                    break;
                }
            }
            if (r == Deschidere::reusita && q.next())
                total = q.value(0).toLongLong();
        }
        if (r != Deschidere::reusita)
            d.close();
        return r;
    }

    void inchide()
    {
        if (QSqlDatabase::contains(conexiune)) {
            { QSqlDatabase d = QSqlDatabase::database(conexiune, false); d.close(); }
            // removeDatabase() requires that no QSqlDatabase copy or query of the connection is
            // alive, hence the inner block that destroys `d` first.
            QSqlDatabase::removeDatabase(conexiune);
        }
        deschis = false;
    }

    // The file is set aside with its journal files and the store starts again empty.
    void reconstruieste()
    {
        // The connection is closed before its files move. The -wal and -shm files go along,
        // because SQLite would otherwise take them for the journal of the new file. A file that
        // cannot be renamed is deleted.
        inchide();
        const QString sufix = u".stricat-" + QString::number(QDateTime::currentMSecsSinceEpoch());
        for (const QString& f : QStringList{cale, cale + u"-wal", cale + u"-shm"})
            if (QFile::exists(f) && !QFile::rename(f, f + sufix))
                QFile::remove(f);
        // The pending uses belong to rows that went away with the old file.
        acceseAmanate.clear();
        ++reconstruiri;
    }

    // Opens the file when it is not open yet. A damaged file is set aside; a file busy with the
    // other process's first opening (the switch to its journal mode takes the whole file) is
    // tried again a few times: this runs on the store's own thread, never the UI's.
    bool deschide()
    {
        if (deschis)
            return true;
        // Up to 20 attempts: damage is followed by an immediate retry on a new file, other
        // failures by a 50 ms pause, so the pauses add up to at most 1 s besides the busy waits.
        for (int incercare = 0; incercare < 20; ++incercare) {
            const Deschidere r = incearcaDeschiderea();
            if (r == Deschidere::reusita) {
                deschis = true;
                return true;
            }
            if (r == Deschidere::stricat) {
                reconstruieste();
                continue;
            }
            QThread::msleep(50);
        }
        // `deschis` stays false, so the next operation goes through the attempts again.
        inchide();
        return false;
    }

    // A query failed: when the reason is a damaged file, the next operation starts afresh.
    void dupaEroare(const QSqlQuery& q)
    {
        // reconstruieste() leaves `deschis` false, which is what makes the next deschide() create
        // the new file.
        if (stricat(q.lastError()))
            reconstruieste();
    }

    // A write transaction that takes the write lock at once (waiting for the other process up to
    // the busy time-out): a read lock upgraded later could fail at once when the other process
    // wrote in between.
    bool incepeScrierea()
    {
        QSqlQuery q(db());
        return q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    // True only when the changes were committed; a rollback gives false whatever its own outcome,
    // so callers can treat false as nothing written.
    bool termina(bool pastreaza)
    {
        QSqlQuery q(db());
        if (pastreaza)
            return q.exec(QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("ROLLBACK"));
        return false;
    }

    std::optional<DalaStocata> citeste(const QString& adresa)
    {
        if (!deschide())
            return std::nullopt;
        const QByteArray k = cheie(adresa);
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT date, expira FROM dale WHERE cheie = ?"));
        q.addBindValue(k);
        if (!q.exec()) {
            dupaEroare(q);
            return std::nullopt;
        }
        if (!q.next())
            return std::nullopt;
        DalaStocata t{q.value(0).toByteArray(), QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC)};
        // Keyed by tile, so several reads of one tile between writes collapse into one entry with
        // the latest stamp.
        acceseAmanate.insert(k, acces());
        // A long run of reads with no write still gets its uses into the file, once 512 different
        // tiles are waiting.
        if (acceseAmanate.size() >= 512)
            scrieAccesele();
        return t;
    }

    // All pending stamps go in one transaction. When it cannot begin, or an update fails for a
    // reason other than damage, they stay in memory for the next call. A row deleted meanwhile
    // matches nothing and does no harm.
    bool scrieAccesele()
    {
        if (acceseAmanate.isEmpty())
            return true;
        if (!incepeScrierea())
            return false;
        QSqlQuery q(db());
        q.prepare(QStringLiteral("UPDATE dale SET acces = ? WHERE cheie = ?"));
        for (auto it = acceseAmanate.cbegin(); it != acceseAmanate.cend(); ++it) {
            // After an exec() the next addBindValue() starts again at the first placeholder, so
            // the statement is prepared once and bound anew for each row.
            q.addBindValue(it.value());
            q.addBindValue(it.key());
            if (!q.exec()) {
                termina(false);
                dupaEroare(q);
                return false;
            }
        }
        acceseAmanate.clear();
        return termina(true);
    }

    bool scrie(const QString& adresa, const QByteArray& octeti, const QDateTime& expira)
    {
        if (octeti.isEmpty() || octeti.size() > maximDala || !deschide())
            return false;
        // Flushed before the transaction below, since SQLite does not nest BEGIN, and before any
        // eviction, so that recent reads count in its order. The result is ignored: a failed flush
        // leaves older stamps but does not stop the tile from being stored.
        scrieAccesele();
        const QByteArray k = cheie(adresa);
        if (!incepeScrierea())
            return false;
        QSqlQuery q(db());
        // The old size is read in the same transaction as the replacement, so `total` moves by the
        // difference: 20000 bytes over 30000 lower it by 10000, and a new tile counts from 0.
        q.prepare(QStringLiteral("SELECT marime FROM dale WHERE cheie = ?"));
        q.addBindValue(k);
        qint64 vechi = 0;
        bool ok = q.exec();
        if (ok && q.next())
            vechi = q.value(0).toLongLong();
        if (ok) {
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO dale (cheie, date, marime, expira, acces) VALUES (?, ?, ?, ?, ?)"));
            q.addBindValue(k);
            q.addBindValue(octeti);
            q.addBindValue(qint64(octeti.size()));
            q.addBindValue(expira.toMSecsSinceEpoch());
            q.addBindValue(acces());
            ok = q.exec();
        }
        if (!ok) {
            termina(false);
            dupaEroare(q);
            return false;
        }
        if (!termina(true))
            return false;
        // Changed only after the commit, so a rolled-back write leaves the count alone.
        total += octeti.size() - vechi;
        // The tile is already committed here; a failed eviction does not turn the result into
        // false.
        if (total > limita)
            elibereaza();
        return true;
    }

    // Back under the bound: the least recently used rows go, down to about 90 % of it. The sum
    // is read again first, since another process may have written or removed rows meanwhile.
    void elibereaza()
    {
        // The write lock is taken before the sum is read, so the other process cannot change the
        // rows between the sum and the deletions.
        if (!incepeScrierea())
            return;
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("SELECT COALESCE(SUM(marime), 0) FROM dale")) || !q.next()) {
            termina(false);
            return;
        }
        total = q.value(0).toLongLong();
        // The default limit of 419430400 gives a target of 377487360. The gap of a tenth spares
        // the next writes an eviction each.
        const qint64 tinta = limita / 10 * 9;
        QSqlQuery sterge(db());
        sterge.prepare(QStringLiteral("DELETE FROM dale WHERE rowid = ?"));
        while (total > tinta) {
            // Rows come in batches of 256, oldest stamp first, with `rowid` settling ties. A batch
            // is copied out in full before its deletions, so the query is not walked while the
            // table changes under it.
            if (!q.exec(QStringLiteral("SELECT rowid, marime FROM dale ORDER BY acces, rowid LIMIT 256"))) {
                termina(false);
                return;
            }
            QList<QPair<qint64, qint64>> randuri;
            while (q.next())
                randuri.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
            // An empty table ends the loop even if the sum were still above the target.
            if (randuri.isEmpty())
                break;
            for (const auto& [rand, marime] : randuri) {
                // The target may be reached in the middle of a batch; the rest of it stays.
                if (total <= tinta)
                    break;
                sterge.addBindValue(rand);
                if (!sterge.exec()) {
                    termina(false);
                    return;
                }
                total -= marime;
            }
        }
        termina(true);
    }

    DepozitDale::Bilant bilant()
    {
        DepozitDale::Bilant b;
        // A store that cannot be opened, or a failed query, reports 0 rows and 0 bytes.
        if (!deschide())
            return b;
        QSqlQuery q(db());
        if (q.exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(marime), 0) FROM dale")) && q.next())
            b = {q.value(0).toLongLong(), q.value(1).toLongLong()};
        else
            dupaEroare(q);
        return b;
    }

    std::optional<QDateTime> expira(const QString& adresa)
    {
        if (!deschide())
            return std::nullopt;
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT expira FROM dale WHERE cheie = ?"));
        q.addBindValue(cheie(adresa));
        if (!q.exec()) {
            dupaEroare(q);
            return std::nullopt;
        }
        if (!q.next())
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong(), Qt::UTC);
    }

    bool are(const QString& adresa)
    {
        if (!deschide())
            return false;
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT 1 FROM dale WHERE cheie = ?"));
        q.addBindValue(cheie(adresa));
        // A failed query reads as not stored.
        return q.exec() && q.next();
    }
};

DepozitDale::DepozitDale(QString cale, qint64 limita) : d_(std::make_shared<Interior>())
{
    d_->cale = std::move(cale);
    d_->limita = limita;
    // One thread gives the order of operations, and a Qt SQL connection may be used only on the
    // thread that created it.
    d_->fir.setMaxThreadCount(1);
    d_->fir.setExpiryTimeout(-1); // the connection belongs to the one thread: keep it
}

DepozitDale::~DepozitDale()
{
    auto d = d_;
    // Queued behind the operations already asked, this last task writes the pending uses and
    // removes the connection on the thread that made it. waitForDone() holds the destructor until
    // it has run.
    d->fir.start([d] {
        d->scrieAccesele();
        d->inchide();
    });
    d->fir.waitForDone();
}

QString DepozitDale::cale() const { return d_->cale; }
qint64 DepozitDale::limita() const { return d_->limita; }
int DepozitDale::reconstruiri() const { return d_->reconstruiri; }

QCoro::Task<std::optional<DalaStocata>> DepozitDale::citeste(QString adresa)
{
    // The lambda and the coroutine both hold this pointer, so Interior outlives the store object
    // while an answer is pending. The other operations do the same.
    auto d = d_;
    QFuture<std::optional<DalaStocata>> f = peFir<std::optional<DalaStocata>>(d->fir, [d, adresa] { return d->citeste(adresa); });
    std::optional<DalaStocata> r = co_await f;
    co_return r;
}

QCoro::Task<bool> DepozitDale::scrie(QString adresa, QByteArray octeti, QDateTime expira)
{
    auto d = d_;
    QFuture<bool> f = peFir<bool>(d->fir, [d, adresa, octeti, expira] { return d->scrie(adresa, octeti, expira); });
    const bool r = co_await f;
    co_return r;
}

QCoro::Task<DepozitDale::Bilant> DepozitDale::bilant()
{
    auto d = d_;
    QFuture<Bilant> f = peFir<Bilant>(d->fir, [d] {
        // Flushing the uses first changes stamps only, not the rows or bytes counted.
        d->scrieAccesele();
        return d->bilant();
    });
    const Bilant r = co_await f;
    co_return r;
}

QCoro::Task<std::optional<QDateTime>> DepozitDale::expira(QString adresa)
{
    auto d = d_;
    QFuture<std::optional<QDateTime>> f = peFir<std::optional<QDateTime>>(d->fir, [d, adresa] { return d->expira(adresa); });
    std::optional<QDateTime> r = co_await f;
    co_return r;
}

QCoro::Task<bool> DepozitDale::are(QString adresa)
{
    auto d = d_;
    QFuture<bool> f = peFir<bool>(d->fir, [d, adresa] { return d->are(adresa); });
    const bool r = co_await f;
    co_return r;
}

std::optional<DalaStocata> DepozitDale::citesteAcum(const QString& adresa)
{
    auto d = d_;
    // result() blocks until the pool has run the task; called on the pool's own single thread it
    // would wait forever.
    return peFir<std::optional<DalaStocata>>(d->fir, [d, adresa] { return d->citeste(adresa); }).result();
}

bool DepozitDale::scrieAcum(const QString& adresa, const QByteArray& octeti, const QDateTime& expira)
{
    auto d = d_;
    return peFir<bool>(d->fir, [d, adresa, octeti, expira] { return d->scrie(adresa, octeti, expira); }).result();
}
