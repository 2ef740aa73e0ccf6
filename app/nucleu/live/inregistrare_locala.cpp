#include "nucleu/live/inregistrare_locala.h"

#include "nucleu/ceas.h"
#include "nucleu/descarcari.h"
#include "nucleu/dosar_privat.h"
#include "nucleu/incheiere.h"
#include "nucleu/live/capat_mp4.h"
#include "nucleu/live/captura.h"
#include "nucleu/pe_fir.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

namespace {

std::chrono::milliseconds termenAntete_ {25000};
constexpr qint64 tamponCitire = 1 << 20;
constexpr qint64 bucataCitire = 64 * 1024;

struct StergeMaiTarziu {
    void operator()(QNetworkReply* r) const
    {
        // Closes the connection: the stream is given up. A reply that already failed (an
        // error status) has ended its transfer; aborting it would report a second error.
        if (!r->isFinished() && r->error() == QNetworkReply::NoError)
            r->abort();
        r->deleteLater();
    }
};
using Raspuns = std::unique_ptr<QNetworkReply, StergeMaiTarziu>;

// The file work of the recordings, one job at a time in the order asked.
QThreadPool& disc()
{
    static QThreadPool* p = [] {
        auto* t = new QThreadPool; // lives for the whole run
        t->setMaxThreadCount(1);
        return t;
    }();
    return *p;
}

template <class R> QFuture<R> peDisc(std::function<R()> lucru) { return peFir<R>(disc(), std::move(lucru)); }

QCoro::Task<> sterge(QString cale)
{
    auto t = peDisc<bool>([cale] { return QFile::remove(cale); });
    co_await t; // a failure is ignored
}

struct FisierNou {
    int fd = -1;
    QString cale;
};

} // namespace

struct InregistrareLocala::Inregistrare {
    Raspuns raspuns;
    std::unique_ptr<QFile> fisier;
    QString cale;
    QString idCamera;
    QDateTime inceput;
    CapatMp4 capat;
    std::unique_ptr<Temporizator> plafon, secunda;
    std::function<void()> laSfarsit, laSecunda;
    bool sfarsitAnuntat = false;
    bool eroareScriere = false;

    // Appends what the reply holds to the file; false once a write failed.
    bool scrie()
    {
        while (!eroareScriere && raspuns && raspuns->bytesAvailable() > 0) {
            const QByteArray b = raspuns->read(bucataCitire);
            if (b.isEmpty())
                break;
            if (fisier->write(b) != b.size())
                eroareScriere = true;
            else
                capat.adauga(b);
        }
        return !eroareScriere;
    }
};

const QString InregistrareLocala::textNepornita = QStringLiteral("Nu am putut porni înregistrarea. Încearcă din nou.");
const QString InregistrareLocala::textIndisponibila = QStringLiteral("Camera nu este disponibilă momentan.");

void InregistrareLocala::seteazaTermenAntete(std::chrono::milliseconds termen)
{
    termenAntete_ = termen.count() > 0 ? termen : std::chrono::milliseconds {25000};
}

InregistrareLocala::InregistrareLocala(QObject* parinte, Ceas* ceas) : QObject(parinte), ceas_(ceas)
{
    // The orderly exit stops a running recording and waits until it is saved.
    incheiere_ = Incheiere::inscrie([p = QPointer<InregistrareLocala>(this)]() -> QCoro::Task<> {
        if (p && p->stare() != Stare::Inactiva) {
            auto t = p->opreste();
            co_await t;
        }
    });
}

InregistrareLocala::~InregistrareLocala()
{
    Incheiere::scoate(incheiere_);
    if (!rec_)
        return;
    // Dropped: nothing is saved, nothing stays behind.
    if (rec_->raspuns)
        rec_->raspuns->disconnect(this);
    rec_->raspuns.reset();
    rec_->fisier->close();
    QFile::remove(rec_->cale);
}

Ceas& InregistrareLocala::ceas() const { return ceas_ ? *ceas_ : Ceas::sistem(); }

InregistrareLocala::Stare InregistrareLocala::stare() const
{
    return rec_ ? Stare::Inregistrare : pornire_ ? Stare::Pornire : Stare::Inactiva;
}

std::chrono::milliseconds InregistrareLocala::durata() const
{
    if (!rec_)
        return std::chrono::milliseconds {0};
    return std::chrono::milliseconds {std::max<qint64>(0, rec_->inceput.msecsTo(ceas().acum()))};
}

QString InregistrareLocala::fisierTemporar() const { return rec_ ? rec_->cale : QString(); }

QCoro::Task<QString> InregistrareLocala::porneste(QString url, QString idCamera, std::function<void()> laSfarsit,
                                                  std::function<void()> laSecunda)
{
    if (rec_ || pornire_)
        co_return QString();
    pornire_ = true;
    const quint64 generatie = generatie_;
    Q_EMIT stareSchimbata();
    QPointer<InregistrareLocala> eu(this);
    auto abandonat = [&eu, generatie] { return !eu || eu->generatie_ != generatie; };
    auto esec = [this](const QString& text) {
        pornire_ = false;
        Q_EMIT stareSchimbata();
        return text;
    };

    const QUrl adresa(url, QUrl::StrictMode);
    const QString schema = adresa.scheme().toLower();
    Raspuns r;
    if (adresa.isValid() && !adresa.host().isEmpty() && (schema == u"http" || schema == u"https")) {
        // This start's own: a later start, after an opreste that abandoned this one, has another.
        const QPointer<QObject> anulare = new QObject(this);
        anularePornire_ = anulare;
        auto cerere = PinOstrel::deschideFlux(QNetworkRequest(adresa), 5, termenAntete_, tamponCitire, anulare);
        r.reset(co_await cerere);
        delete anulare.data();
    }
    if (abandonat())
        co_return QString(); // the reply goes, its connection closed
    const int status = r ? r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    if (status == 0)
        co_return esec(textNepornita);
    if (status != 200)
        co_return esec(textIndisponibila);

    // The temporary file, made on the disk thread; the stream waits in its reply meanwhile.
    const QDateTime inceput = ceas().acum();
    const QString dosar = Program::dosarTemporar();
    const QString baza = QString::number(inceput.toMSecsSinceEpoch());
    auto creare = peDisc<FisierNou>([dosar, baza] {
        FisierNou f;
        if (pregatesteDosarPrivat(dosar))
            f.fd = creeazaFisierNou(dosar, QStringLiteral("rec_"), baza, QStringLiteral("mp4"), f.cale);
        return f;
    });
    const FisierNou nou = co_await creare;
    if (abandonat()) {
        if (nou.fd >= 0) {
            ::close(nou.fd);
            co_await sterge(nou.cale);
        }
        co_return QString();
    }
    auto fisier = std::make_unique<QFile>();
    if (nou.fd < 0 || !fisier->open(nou.fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (nou.fd >= 0) {
            ::close(nou.fd);
            QFile::remove(nou.cale);
        }
        co_return esec(textNepornita);
    }

    auto rec = std::make_unique<Inregistrare>();
    rec->raspuns = std::move(r);
    rec->fisier = std::move(fisier);
    rec->cale = nou.cale;
    rec->idCamera = idCamera;
    rec->inceput = inceput;
    rec->laSfarsit = std::move(laSfarsit);
    rec->laSecunda = std::move(laSecunda);
    rec_ = std::move(rec);
    pornire_ = false;

    QNetworkReply* flux = rec_->raspuns.get();
    connect(flux, &QNetworkReply::readyRead, this, &InregistrareLocala::primeste);
    connect(flux, &QNetworkReply::finished, this, &InregistrareLocala::sfarsitFlux);
    primeste(); // what came with the head and while the file was made
    if (rec_ && flux->isFinished())
        sfarsitFlux();
    if (rec_) {
        rec_->plafon = ceas().porneste(plafon, [this, generatie = generatie_] {
            if (generatie == generatie_)
                anuntaSfarsit();
        });
        programeazaSecunda(1);
    }
    Q_EMIT stareSchimbata();
    co_return QString();
}

void InregistrareLocala::primeste()
{
    if (!rec_ || !rec_->raspuns || rec_->scrie())
        return;
    // The disk refused: the listening ends, what was written stays for opreste.
    rec_->raspuns->disconnect(this);
    rec_->raspuns.reset();
    anuntaSfarsit();
}

void InregistrareLocala::sfarsitFlux()
{
    if (!rec_)
        return;
    primeste();
    anuntaSfarsit();
}

void InregistrareLocala::anuntaSfarsit()
{
    if (!rec_ || std::exchange(rec_->sfarsitAnuntat, true))
        return;
    QTimer::singleShot(0, this, [this, generatie = generatie_] {
        if (generatie != generatie_ || !rec_)
            return;
        const auto f = rec_->laSfarsit; // the owner may stop or delete this object inside
        if (f)
            f();
    });
}

void InregistrareLocala::programeazaSecunda(qint64 n)
{
    // Due at whole seconds from the start, so that the ticks do not drift.
    const qint64 dupa = std::max<qint64>(0, n * 1000 - rec_->inceput.msecsTo(ceas().acum()));
    rec_->secunda = ceas().porneste(std::chrono::milliseconds {dupa}, [this, n, generatie = generatie_] {
        if (generatie != generatie_ || !rec_)
            return;
        QPointer<InregistrareLocala> eu(this);
        const auto f = rec_->laSecunda;
        if (f)
            f();
        if (eu && generatie == generatie_ && rec_)
            programeazaSecunda(n + 1);
    });
}

QCoro::Task<InregistrareLocala::Oprire> InregistrareLocala::opreste()
{
    if (pornire_) {
        // The start still waiting is abandoned; it writes nothing.
        pornire_ = false;
        ++generatie_;
        delete anularePornire_.data(); // the request, if it still waits for its head
        Q_EMIT stareSchimbata();
        co_return Oprire {};
    }
    if (!rec_)
        co_return Oprire {};

    // Idle at once; from the first wait on, nothing of this object is used.
    std::unique_ptr<Inregistrare> rec = std::move(rec_);
    ++generatie_;
    rec->plafon.reset();
    rec->secunda.reset();
    if (rec->raspuns) {
        rec->raspuns->disconnect(this);
        rec->scrie(); // what had arrived
        rec->raspuns.reset();
    }
    rec->fisier->flush();
    rec->fisier->close(); // failures of either are ignored: the size on the disk decides
    const QString cale = rec->cale;
    const qint64 pastrat = rec->capat.lungimePastrata();
    const QString nume = live::numeInGalerie(rec->inceput, rec->idCamera, QStringLiteral("mp4"));
    rec.reset();
    Q_EMIT stareSchimbata();

    // The floor on what was received; then the file ends at its last whole fragment.
    auto pregatire = peDisc<bool>([cale, pastrat] {
        QFile f(cale);
        const qint64 marime = f.size();
        if (marime < minimOcteti)
            return false;
        if (pastrat < marime)
            f.resize(pastrat);
        return true;
    });
    const bool destul = co_await pregatire;
    platforma::Galerie* galerie = live::galerie();
    if (!destul || !galerie || !galerie->disponibil()) {
        co_await sterge(cale);
        co_return destul ? Oprire {false, live::textGalerieEsuata} : Oprire {};
    }
    auto salvare = galerie->salveazaVideo(cale, live::albumGalerie, nume);
    const platforma::Galerie::Rezultat r = co_await salvare;
    co_await sterge(cale);
    if (!r.salvat())
        co_return Oprire {false, live::textEsecGalerie(r)};
    auto intrare = Descarcari::adauga(QStringLiteral("video"), QStringLiteral("Filmare din live"));
    co_await intrare;
    co_return Oprire {true, {}};
}

#include "moc_inregistrare_locala.cpp"
