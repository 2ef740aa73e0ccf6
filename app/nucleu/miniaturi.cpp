#include "nucleu/miniaturi.h"

#include "nucleu/ceas.h"
#include "nucleu/dosar_privat.h"
#include "nucleu/modele.h"
#include "nucleu/nume_sigur.h"
#include "nucleu/pe_fir.h"
#include "nucleu/poza_camera.h"
#include "nucleu/program.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The file work of the cache, one job at a time in the order asked.
QThreadPool& disc()
{
    static QThreadPool* p = [] {
        auto* t = new QThreadPool; // lives for the whole run
        t->setMaxThreadCount(1);
        t->setExpiryTimeout(-1);
        return t;
    }();
    return *p;
}

template <class R> QFuture<R> peDisc(std::function<R()> lucru) { return peFir<R>(disc(), std::move(lucru)); }

constexpr QFile::Permissions doarProprietar = QFile::ReadOwner | QFile::WriteOwner;

// On the disk thread. The folder, made 0700 when missing; "" when something else stands there.
QString pregatesteDirector(const QString& dir) { return pregatesteDosarPrivat(dir) ? dir : QString(); }

// On the disk thread: the whole picture to a temporary file, flushed, renamed over the old one.
bool scrie(const QString& dir, const QString& nume, const QByteArray& corp)
{
    if (pregatesteDirector(dir).isEmpty())
        return false;
    QSaveFile f(dir + u'/' + nume);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(doarProprietar))
        return false;
    if (f.write(corp) != corp.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

Miniaturi& Miniaturi::i()
{
    static Miniaturi* m = new Miniaturi; // lives for the whole run
    return *m;
}

QString Miniaturi::director() { return Program::dosar() + QStringLiteral("/miniaturi"); }

QString Miniaturi::_nume(const QString& id) { return idInNumeFisier(id) + QStringLiteral(".jpg"); }

void Miniaturi::seteazaTermen(std::chrono::milliseconds termen)
{
    termen_ = termen.count() > 0 ? termen : std::chrono::milliseconds{20000};
}

Ceas& Miniaturi::ceas() const { return ceas_ ? *ceas_ : Ceas::sistem(); }

void Miniaturi::ridica()
{
    ++generatie_;
    Q_EMIT generatieSchimbata(generatie_);
}

QCoro::Task<void> Miniaturi::actualizeaza(const Camera& camera)
{
    // Copied at the call: nothing of the caller's camera is read after the first wait.
    return aduce(camera.id(), camera.pb(), camera.tok());
}

QCoro::Task<void> Miniaturi::aduce(QString id, QString pb, QString tok)
{
    if (pb.isEmpty() || tok.isEmpty() || inCurs_.contains(id))
        co_return;
    if (const auto u = ultimaReusita_.constFind(id); u != ultimaReusita_.cend()) {
        // A last success "in the future" (the clock was set back) does not hold fetches off.
        const qint64 trecut = u->msecsTo(ceas().acum());
        if (trecut >= 0 && trecut < std::chrono::milliseconds(spatiere).count())
            co_return;
    }
    inCurs_.insert(id);
    const quint64 epoca = epoca_;

    auto cerere = live::cerePoza(live::adresaPoza(pb, id, tok), minimOcteti, termen_);
    const std::optional<QByteArray> corp = co_await cerere;
    if (corp && epoca == epoca_) {
        const QString dir = director();
        const QString nume = _nume(id);
        auto scriere = peDisc<bool>([dir, nume, octeti = *corp] { return scrie(dir, nume, octeti); });
        const bool scris = co_await scriere;
        // A clearing that came while the file was written has deleted it since (its deletion
        // ran after the write): this success belongs to the account that went.
        if (scris && epoca == epoca_) {
            Q_EMIT pozaRescrisa(dir + u'/' + nume);
            ultimaReusita_.insert(id, ceas().acum());
            ridica();
        }
    }
    inCurs_.remove(id);
}

QCoro::Task<QString> Miniaturi::fisier(QString id)
{
    const QString cale = director() + u'/' + _nume(id);
    auto cautare = peDisc<QString>([cale] {
        const QFileInfo dir(QFileInfo(cale).absolutePath());
        const QFileInfo f(cale);
        return !dir.isSymLink() && !f.isSymLink() && f.isFile() ? cale : QString();
    });
    co_return co_await cautare;
}

QCoro::Task<QString> Miniaturi::_director()
{
    const QString dir = director();
    auto pregatire = peDisc<QString>([dir] { return pregatesteDirector(dir); });
    co_return co_await pregatire;
}

QCoro::Task<void> Miniaturi::sterge()
{
    ++epoca_;
    ultimaReusita_.clear();
    const QString cale = director();
    auto stergere = peDisc<bool>([cale] {
        const QFileInfo info(cale);
        if (info.isSymLink())
            return QFile::remove(cale); // a link put in its place goes, never what it points to
        if (info.isDir())
            return QDir(cale).removeRecursively();
        return true;
    });
    co_await stergere;
    ridica();
}

#include "moc_miniaturi.cpp"
