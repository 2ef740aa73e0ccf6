/*
 * Runs HTTP transfers through libcurl's multi interface on the calling thread's Qt event loop. A
 * transfer starts by joining its thread's MultiCurl; socket notifiers and one timer then drive
 * libcurl, which calls back with the connected address, the header lines and the body pieces. Each
 * pass ends by telling the receivers that took pieces, then by marking the finished transfers. A
 * body piece that finds no receiver pauses the transfer, and setting a receiver resumes it, so a
 * caller can judge the status and headers first. Only the list of name resolutions is shared
 * between threads, under its mutex.
 */
#include "flux/transfer_sus.h"

#include "nucleu/curl_la_cerere.h"
#include "nucleu/pin_ostrel.h"

#include "descriptori.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <vector>

namespace {

struct Rezolvari {
    QMutex lacat;
    QList<QByteArray> lista;
};
Rezolvari& rezolvari()
{
    static Rezolvari r;
    return r;
}

bool esteLinieGoala(QByteArrayView l) { return l == "\r\n" || l == "\n"; }

// Loaded before any transfer or multi handle exists (see MultiCurl::alFirului).
const CurlLaCerere& curl() { return *CurlLaCerere::api(); }

} // namespace

// The libcurl multi handle of one thread, on that thread's event loop: libcurl tells which
// sockets it waits on (socket callback) and when it wants to be called without one (timer
// callback); the notifiers and the timer call curl_multi_socket_action back.
class MultiCurl : public QObject {
public:
    static MultiCurl* alFirului();

    // Runs before the timer and the child notifiers are destroyed, so a callback libcurl makes
    // during the cleanup still finds them.
    ~MultiCurl() override
    {
        if (m_)
            curl().curl_multi_cleanup(m_);
    }

    CURLM* m() const { return m_; }

    // A transfer took pieces during the current pass: it hears the end of the pass.
    void intraInLot(TransferSus* t)
    {
        // However many pieces a transfer takes in one pass, it is listed once and hears one end of
        // pass.
        if (t->inLot_)
            return;
        t->inLot_ = true;
        lot_.push_back(t);
    }
    void iesiDinLot(TransferSus* t)
    {
        if (!t->inLot_)
            return;
        t->inLot_ = false;
        std::erase(lot_, t);
    }
    // The end of a pass: every transfer that took pieces during it hears so; then the
    // transfers that libcurl finished meanwhile are marked so.
    void incheiePasul()
    {
        // A receiver only sends what it collected; it starts no libcurl work, so the list
        // does not change under the loop.
        for (size_t i = 0; i < lot_.size(); ++i) {
            TransferSus* t = lot_[i];
            // Cleared before the call, so iesiDinLot for this transfer returns at once and does
            // not shift the vector under the loop.
            t->inLot_ = false;
            if (t->lot_)
                t->lot_();
        }
        lot_.clear();
        int ramase = 0;
        while (CURLMsg* msg = curl().curl_multi_info_read(m_, &ramase)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            TransferSus* t = nullptr;
            // The pointer that porneste stored with CURLOPT_PRIVATE leads back from the libcurl
            // handle to its transfer. Both it and the result are read before terminaCu runs the
            // caller's code, since msg does not outlive the removal of its handle.
            curl().curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t)
                t->terminaCu(msg->data.result);
        }
    }

private:
    MultiCurl()
    {
        m_ = curl().curl_multi_init();
        // The handle's wake-up socket pair is made without close-on-exec; no process started
        // later may inherit it.
        platforma::inchideLaExec();
        // libcurl expects one call per timeout it asks for; it sets the next one through laCeas.
        ceas_.setSingleShot(true);
        connect(&ceas_, &QTimer::timeout, this, [this] { actiune(CURL_SOCKET_TIMEOUT, 0); });
        if (!m_)
            return;
        curl().curl_multi_setopt(m_, CURLMOPT_SOCKETFUNCTION, &MultiCurl::laPriza);
        curl().curl_multi_setopt(m_, CURLMOPT_SOCKETDATA, this);
        curl().curl_multi_setopt(m_, CURLMOPT_TIMERFUNCTION, &MultiCurl::laCeas);
        curl().curl_multi_setopt(m_, CURLMOPT_TIMERDATA, this);
    }

    // The notifiers of one socket, kept by libcurl for us (curl_multi_assign).
    struct Priza {
        QSocketNotifier* citire = nullptr;
        QSocketNotifier* scriere = nullptr;
    };

    static void elibereaza(QSocketNotifier* n)
    {
        if (!n)
            return;
        // Possibly from inside this notifier's own signal: off now, gone later.
        n->setEnabled(false);
        n->deleteLater();
    }

    QSocketNotifier* notificator(curl_socket_t s, QSocketNotifier::Type tip, int ev)
    {
        auto* n = new QSocketNotifier(qintptr(s), tip, this);
        connect(n, &QSocketNotifier::activated, this, [this, ev](QSocketDescriptor d) { actiune(curl_socket_t(qintptr(d)), ev); });
        return n;
    }

    // `date` is what curl_multi_assign stored for this socket, null the first time. Notifiers are
    // made when first needed and afterwards only switched: IN makes the reading one, a later INOUT
    // adds the writing one, and a later OUT turns reading off but keeps its notifier.
    static int laPriza(CURL*, curl_socket_t s, int ce, void* multi, void* date)
    {
        auto* eu = static_cast<MultiCurl*>(multi);
        auto* p = static_cast<Priza*>(date);
        if (ce == CURL_POLL_REMOVE) {
            if (p) {
                elibereaza(p->citire);
                elibereaza(p->scriere);
                delete p;
                curl().curl_multi_assign(eu->m_, s, nullptr);
            }
            return 0;
        }
        if (!p) {
            p = new Priza;
            curl().curl_multi_assign(eu->m_, s, p);
        }
        const bool citeste = ce == CURL_POLL_IN || ce == CURL_POLL_INOUT;
        const bool scrie = ce == CURL_POLL_OUT || ce == CURL_POLL_INOUT;
        if (citeste && !p->citire)
            p->citire = eu->notificator(s, QSocketNotifier::Read, CURL_CSELECT_IN);
        if (scrie && !p->scriere)
            p->scriere = eu->notificator(s, QSocketNotifier::Write, CURL_CSELECT_OUT);
        if (p->citire)
            p->citire->setEnabled(citeste);
        if (p->scriere)
            p->scriere->setEnabled(scrie);
        return 0;
    }

    static int laCeas(CURLM*, long ms, void* multi)
    {
        auto* eu = static_cast<MultiCurl*>(multi);
        // A negative time means no timer is wanted. Zero still goes through the event loop, so
        // libcurl is not entered again from inside its own callback. The cap of 86 400 000 ms
        // keeps the value within an int where long is wider.
        if (ms < 0)
            eu->ceas_.stop();
        else
            eu->ceas_.start(int(qMin(ms, long(24 * 3600 * 1000))));
        return 0;
    }

    // Notifiers and timer both enter libcurl here, so the end of the pass follows every such call.
    void actiune(curl_socket_t s, int ev)
    {
        int ruleaza = 0;
        curl().curl_multi_socket_action(m_, s, ev, &ruleaza);
        incheiePasul();
    }

    CURLM* m_ = nullptr;
    QTimer ceas_;
    // Not owned: a transfer being destroyed takes itself out through iesiDinLot.
    std::vector<TransferSus*> lot_;
};

namespace {
// Turns null when the object is deleted, so a later call on the thread makes a new one instead of
// using a dangling pointer.
thread_local QPointer<MultiCurl> t_multi;
}

// Null when libcurl is not loaded or the multi handle could not be made; in the second case the
// object stays, so the thread does not try again. On the application's thread the application owns
// it; on another it is deleted when that thread finishes.
MultiCurl* MultiCurl::alFirului()
{
    if (!CurlLaCerere::api())
        return nullptr;
    if (!t_multi) {
        t_multi = new MultiCurl;
        QThread* fir = QThread::currentThread();
        if (QCoreApplication* app = QCoreApplication::instance(); app && fir == app->thread())
            t_multi->setParent(app);
        else
            QObject::connect(fir, &QThread::finished, t_multi.data(), &QObject::deleteLater);
    }
    return t_multi->m() ? t_multi.data() : nullptr;
}

// ---- TransferSus ----

std::unique_ptr<TransferSus> TransferSus::porneste(const QUrl& adresa, Optiuni optiuni, std::function<void()> laSchimbare)
{
    MultiCurl* multi = MultiCurl::alFirului();
    CURL* e = multi ? PinOstrel::transferNou(adresa) : nullptr;
    if (!e)
        return nullptr;
    // From here the destructor owns the handle and both lists, so each early return below releases
    // them.
    std::unique_ptr<TransferSus> t(new TransferSus);
    t->multi_ = multi;
    t->e_ = e;
    t->adresa_ = adresa;
    t->laSchimbare_ = std::move(laSchimbare);
    t->ipPermisa_ = std::move(optiuni.ipPermisa);

    for (const auto& [nume, valoare] : std::as_const(optiuni.antete)) {
        // "Name:" removes a header libcurl adds by itself; "Name: value" sets one.
        const QByteArray linie = valoare.isEmpty() ? QByteArray(nume + ':') : QByteArray(nume + ": " + valoare);
        // A failed append returns null and leaves the old list intact, so the result is checked
        // before it replaces the pointer. A lost header fails the start; a lost resolution below
        // is merely skipped.
        if (curl_slist* l = curl().curl_slist_append(t->antetePlecare_, linie.constData()))
            t->antetePlecare_ = l;
        else
            return nullptr;
    }
    {
        // The append copies each string, so a later seteazaRezolvari does not touch transfers
        // already started.
        QMutexLocker l(&rezolvari().lacat);
        for (const QByteArray& r : std::as_const(rezolvari().lista))
            if (curl_slist* n = curl().curl_slist_append(t->rezolvari_, r.constData()))
                t->rezolvari_ = n;
    }
    curl().curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl().curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->eroare_);
    curl().curl_easy_setopt(e, CURLOPT_BUFFERSIZE, tampon);
    curl().curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &TransferSus::laAntet);
    curl().curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &TransferSus::laDate);
    curl().curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl().curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &TransferSus::laConectare);
    curl().curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
    if (t->antetePlecare_)
        curl().curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->antetePlecare_);
    if (t->rezolvari_)
        curl().curl_easy_setopt(e, CURLOPT_RESOLVE, t->rezolvari_);
    // This only queues the transfer: libcurl asks for a timeout, and the work begins from the
    // event loop, after the caller has the returned pointer.
    if (curl().curl_multi_add_handle(multi->m(), e) != CURLM_OK)
        return nullptr;
    return t;
}

// The order matters: the handle leaves the multi before its cleanup, and the header and resolution
// lists go last because the handle refers to them until then.
TransferSus::~TransferSus()
{
    if (multi_) {
        multi_->iesiDinLot(this);
        if (e_)
            curl().curl_multi_remove_handle(multi_->m(), e_);
    }
    if (e_)
        curl().curl_easy_cleanup(e_);
    curl().curl_slist_free_all(antetePlecare_);
    curl().curl_slist_free_all(rezolvari_);
}

void TransferSus::seteazaRezolvari(const QList<QByteArray>& lista)
{
    QMutexLocker l(&rezolvari().lacat);
    rezolvari().lista = lista;
}

// `numeMic` must be in lower case, as laAntet stores the names. The first match wins; an absent
// header and an empty one both give an empty value.
QByteArray TransferSus::antet(QByteArrayView numeMic) const
{
    for (const auto& [nume, valoare] : antete_)
        if (nume == numeMic)
            return valoare;
    return {};
}

QList<QByteArray> TransferSus::valori(QByteArrayView numeMic) const
{
    QList<QByteArray> r;
    for (const auto& [nume, valoare] : antete_)
        if (nume == numeMic)
            r.append(valoare);
    return r;
}

QUrl TransferSus::redirectare() const
{
    const QByteArray locatie = antet("location");
    if (locatie.isEmpty())
        return {};
    const QUrl tinta = QUrl::fromEncoded(locatie);
    // A relative location is resolved against this transfer's address: "../x" received for the
    // path /a/b/c gives /a/x.
    return tinta.isValid() ? adresa_.resolved(tinta) : QUrl();
}

QString TransferSus::eroare() const
{
    if (!terminat_ || rezultat_ == CURLE_OK)
        return {};
    // Checked first, because libcurl itself would only report that a callback aborted the
    // transfer.
    if (ipRefuzat_)
        return QStringLiteral("adresa de după redirecționare nu este permisă");
    return QString::fromUtf8(eroare_[0] ? eroare_ : curl().curl_easy_strerror(rezultat_));
}

// Both callbacks are in place before resuming, since a held piece may be delivered before this
// returns.
void TransferSus::primeste(std::function<Consum(QByteArrayView)> piesa, std::function<void()> lot)
{
    piesa_ = std::move(piesa);
    lot_ = std::move(lot);
    reia();
}

// The transfer is not ended: the next piece finds no receiver and pauses it.
void TransferSus::lasaPrimirea()
{
    piesa_ = nullptr;
    lot_ = nullptr;
    if (multi_)
        multi_->iesiDinLot(this);
}

void TransferSus::reia()
{
    if (!pauza_ || terminat_ || !multi_)
        return;
    // Cleared before the call, because laDate may set it again during it; clearing it afterwards
    // would lose that new pause and the transfer would never resume.
    pauza_ = false;
    // The held piece may come back at once, and the pause with it.
    curl().curl_easy_pause(e_, CURLPAUSE_CONT);
    // Pieces delivered by the resume did not come through actiune, so the pass is closed here for
    // their receivers to hear of it.
    multi_->incheiePasul();
}

void TransferSus::terminaCu(CURLcode rezultat)
{
    if (terminat_)
        return;
    // The state is set before the callback, so eroare() already answers inside it.
    terminat_ = true;
    rezultat_ = rezultat;
    if (laSchimbare_)
        laSchimbare_();
}

size_t TransferSus::laAntet(char* b, size_t marime, size_t n, void* p)
{
    auto* eu = static_cast<TransferSus*>(p);
    const size_t total = marime * n;
    if (eu->status_ != 0)
        return total; // trailers after a chunked body
    const QByteArrayView linie(b, qsizetype(total));
    if (linie.startsWith("HTTP/")) {
        eu->antete_.clear(); // a new head (after a 1xx one)
        return total;
    }
    if (esteLinieGoala(linie)) {
        long cod = 0;
        curl().curl_easy_getinfo(eu->e_, CURLINFO_RESPONSE_CODE, &cod);
        // An interim head such as 100 leaves status_ at 0, and the next "HTTP/" line clears its
        // headers. The first head of 200 or above fixes the status and informs the caller.
        if (cod >= 200) {
            eu->status_ = int(cod);
            if (eu->laSchimbare_)
                eu->laSchimbare_();
        }
        return total;
    }
    // "Content-Type: text/html" is kept as "content-type" and "text/html", without the line
    // ending. A line with no colon, or with nothing before it, is ignored.
    const qsizetype dp = linie.indexOf(':');
    if (dp > 0) {
        eu->antete_.append({linie.first(dp).trimmed().toByteArray().toLower(), linie.sliced(dp + 1).trimmed().toByteArray()});
    }
    return total;
}

size_t TransferSus::laDate(char* b, size_t marime, size_t n, void* p)
{
    auto* eu = static_cast<TransferSus*>(p);
    const size_t total = marime * n;
    // libcurl keeps a paused piece and delivers it again on resume, so nothing is lost. This pause
    // is not counted in pauze_, which counts those the receiver asked for.
    if (!eu->piesa_) {
        eu->pauza_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    switch (eu->piesa_(QByteArrayView(b, qsizetype(total)))) {
    case Consum::Luat:
        if (eu->multi_)
            eu->multi_->intraInLot(eu);
        return total;
    case Consum::Pauza:
        eu->pauza_ = true;
        ++eu->pauze_;
        return CURL_WRITEFUNC_PAUSE;
    case Consum::Opreste:
        break;
    }
    return 0; // fewer bytes than given: libcurl ends the transfer
}

// libcurl calls this once connected but before sending the request, so the test applies to the
// address actually reached, whatever the name resolved to earlier. Without ipPermisa_ every
// address passes.
int TransferSus::laConectare(void* p, char* ipPrimar, char*, int, int)
{
    auto* eu = static_cast<TransferSus*>(p);
    eu->ip_ = QHostAddress(QString::fromLatin1(ipPrimar));
    if (eu->ipPermisa_ && !eu->ipPermisa_(eu->ip_)) {
        eu->ipRefuzat_ = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}
