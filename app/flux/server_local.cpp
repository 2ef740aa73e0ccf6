#include "flux/server_local.h"

#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <utility>

namespace {

QByteArray textStatus(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool antetSigur(const QByteArray& b) { return !b.contains('\r') && !b.contains('\n'); }

// A header name: one or more token characters.
bool numeAntet(const QByteArray& n)
{
    if (n.isEmpty())
        return false;
    for (const char c : n) {
        const bool token = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c));
        if (!token)
            return false;
    }
    return true;
}

// A header value: visible characters, spaces and tabs; no CR, LF, NUL or other control.
bool valoareAntet(const QByteArray& v)
{
    for (const char c : v) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

// A request target: no space and no control character (it travels on in the relay's upstream
// request line).
bool tintaBuna(const QByteArray& t)
{
    if (t.isEmpty())
        return false;
    for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

QString secretNou()
{
    // 128 random bits as 32 hex digits: not guessable by another program on the machine.
    QByteArray b(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), 4);
    return QString::fromLatin1(b.toHex());
}

} // namespace

// ---- CerereLocala ----

CerereLocala::CerereLocala(QTcpSocket* socket) : socket_(socket)
{
    connect(socket, &QTcpSocket::disconnected, this, &CerereLocala::laDeconectare);
    connect(socket, &QTcpSocket::errorOccurred, this, &CerereLocala::laDeconectare);
    connect(socket, &QObject::destroyed, this, &CerereLocala::laDeconectare);
}

void CerereLocala::laDeconectare()
{
    const bool deja = plecat_ || terminata_;
    plecat_ = true;
    // The socket's descriptor is closed (or about to be): nothing may watch it any more.
    if (scriere_) {
        scriere_->setEnabled(false);
        scriere_->deleteLater();
        scriere_ = nullptr;
    }
    if (!deja)
        Q_EMIT plecat();
    if (socket_)
        socket_->deleteLater();
    deleteLater();
}

void CerereLocala::incepe(int status, const QList<std::pair<QByteArray, QByteArray>>& antete)
{
    if (inceputa_ || !socket_ || plecat_)
        return;
    inceputa_ = true;
    // Room for what waits at the threshold, one more piece and the head: kept for the
    // connection's life.
    iesire_.reserve(prag + minScriere);
    iesire_ += "HTTP/1.1 " + QByteArray::number(status) + ' ' + textStatus(status) + "\r\n";
    for (const auto& [nume, valoare] : antete) {
        if (antetSigur(nume) && antetSigur(valoare) && !nume.isEmpty())
            iesire_ += nume + ": " + valoare + "\r\n";
    }
    iesire_ += "Connection: close\r\n\r\n";
}

void CerereLocala::raspundeGol(int status)
{
    if (inceputa_) {
        termina();
        return;
    }
    incepe(status, {{"Content-Length", "0"}});
    termina();
}

QByteArray& CerereLocala::tampon()
{
    if (!inceputa_)
        incepe(200);
    // What the socket took leaves the front once it is at least as much as what still waits
    // (each byte is moved at most once on average), or when room at the end runs short.
    const qsizetype asteapta = iesire_.size() - trimis_;
    if (trimis_ > 0 && (asteapta == 0 || trimis_ >= asteapta || iesire_.capacity() - iesire_.size() < minScriere)) {
        if (asteapta > 0)
            std::memmove(iesire_.data(), iesire_.constData() + trimis_, size_t(asteapta));
        iesire_.resize(asteapta);
        trimis_ = 0;
    }
    return iesire_;
}

bool CerereLocala::scrie(QByteArrayView date)
{
    if (!socket_ || plecat_ || terminata_)
        return false;
    if (!inceputa_)
        incepe(200);
    if (inAsteptare() == 0 && date.size() >= minScriere && !asteaptaLoc()) {
        // Nothing waits: straight from the producer's bytes to the socket; only what it does
        // not take is kept.
        const qsizetype n = trimiteDin(date);
        if (n < 0)
            return false;
        if (n < date.size())
            tampon().append(date.sliced(n));
        return true;
    }
    if (!date.isEmpty())
        tampon().append(date);
    if (inAsteptare() >= minScriere && !asteaptaLoc())
        return goleste();
    return true;
}

bool CerereLocala::trimite()
{
    if (!socket_ || plecat_)
        return false;
    if (inAsteptare() > 0 && !asteaptaLoc())
        return goleste();
    return true;
}

qsizetype CerereLocala::trimiteDin(QByteArrayView date)
{
    const qintptr fd = socket_ ? socket_->socketDescriptor() : -1;
    if (fd < 0) {
        laDeconectare();
        return -1;
    }
    qsizetype trimise = 0;
    while (trimise < date.size()) {
        const ssize_t n = ::send(int(fd), date.data() + trimise, size_t(date.size() - trimise), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            trimise += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket is full: the rest goes when it has room.
            if (!scriere_) {
                scriere_ = new QSocketNotifier(fd, QSocketNotifier::Write, this);
                connect(scriere_, &QSocketNotifier::activated, this, &CerereLocala::laScriere);
            }
            scriere_->setEnabled(true);
            return trimise;
        }
        laDeconectare(); // the player is gone (reset, broken pipe)
        return -1;
    }
    if (scriere_)
        scriere_->setEnabled(false);
    return trimise;
}

bool CerereLocala::goleste()
{
    const qsizetype n = trimiteDin(QByteArrayView(iesire_).sliced(trimis_));
    if (n < 0)
        return false;
    trimis_ += n;
    if (trimis_ == iesire_.size()) {
        iesire_.resize(0);
        trimis_ = 0;
    }
    return true;
}

void CerereLocala::laScriere()
{
    if (!goleste())
        return;
    if (terminata_) {
        inchideDacaGata();
        return;
    }
    if (inAsteptare() < prag)
        Q_EMIT golit();
}

void CerereLocala::inchideDacaGata()
{
    if (terminata_ && socket_ && inAsteptare() == 0)
        socket_->disconnectFromHost();
}

bool CerereLocala::asteaptaLoc() const { return scriere_ && scriere_->isEnabled(); }

bool CerereLocala::poateScrie() const { return socket_ && !plecat_ && !terminata_ && inAsteptare() < prag; }

void CerereLocala::termina()
{
    if (terminata_ || !socket_ || plecat_)
        return;
    if (!inceputa_)
        incepe(200);
    terminata_ = true;
    if (!asteaptaLoc() && !goleste())
        return;
    inchideDacaGata();
}

// ---- ServerLocal ----

ServerLocal::ServerLocal(QObject* parinte, Ceas* ceas)
    : QObject(parinte), ceas_(ceas ? ceas : &Ceas::sistem()), secret_(secretNou())
{
}

ServerLocal::~ServerLocal()
{
    repaus_ = false;
    reluare_.reset();
    // The sockets go with the listener; each one's record goes with it.
    delete std::exchange(server_, nullptr);
}

bool ServerLocal::porneste(Tratare tratare)
{
    if (server_ && server_->isListening())
        return true;
    tratare_ = std::move(tratare);
    auto* s = new QTcpServer(this);
    if (!s->listen(QHostAddress::LocalHost, 0)) {
        delete s;
        return false;
    }
    server_ = s;
    connect(s, &QTcpServer::newConnection, this, &ServerLocal::conexiuneNoua);
    connect(s, &QTcpServer::acceptError, this, &ServerLocal::eroareAcceptare);
    return true;
}

quint16 ServerLocal::port() const { return server_ && server_->isListening() ? server_->serverPort() : 0; }

QString ServerLocal::baza() const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(secret_);
}

int ServerLocal::faraCap() const
{
    // A pass over at most maxConexiuni + 1 records, once per accepted connection.
    int n = 0;
    for (const auto& [s, c] : conexiuni_)
        n += !c.preluata;
    return n;
}

void ServerLocal::conexiuneNoua()
{
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        // Room for the newcomer: the oldest connection that has still not sent its head gives
        // way, so idle connections of another program cannot keep the player out.
        if (faraCap() >= maxFaraCap || conexiuni_.size() >= size_t(maxConexiuni))
            elibereazaCeaMaiVeche();
        const bool plin = conexiuni_.size() >= size_t(maxConexiuni);
        Conexiune& c = conexiuni_[s];
        c.ordine = ++urmatoarea_;
        connect(s, &QTcpSocket::readyRead, this, [this, s] { citeste(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QObject::destroyed, this, [this, s] { inchisa(s); });
        if (plin) {
            refuza(s, c, 503);
            continue;
        }
        c.termen = ceas_->porneste(termenCap, [this, s] {
            const auto it = conexiuni_.find(s);
            if (it != conexiuni_.end() && !it->second.preluata)
                refuza(s, it->second, 408);
        });
        // The player sends its head as it connects: take it now, before newer connections
        // could push this one out. Does not wait.
        s->waitForReadyRead(0);
    }
}

void ServerLocal::eroareAcceptare(QAbstractSocket::SocketError)
{
    // Accept failed, most likely for lack of a descriptor. Trying again at once would fail
    // again as fast as the event loop turns: free one of ours if one is idle, otherwise rest
    // until one of our connections closes or a while has passed.
    server_->pauseAccepting();
    if (elibereazaCeaMaiVeche()) {
        server_->resumeAccepting();
        return;
    }
    repaus_ = true;
    reluare_ = ceas_->porneste(repausAcceptare, [this] { reiaAcceptarea(); });
}

void ServerLocal::reiaAcceptarea()
{
    if (!repaus_)
        return;
    repaus_ = false;
    reluare_.reset();
    if (server_)
        server_->resumeAccepting();
}

void ServerLocal::inchisa(QTcpSocket* s)
{
    conexiuni_.erase(s);
    // A descriptor has just been freed.
    reiaAcceptarea();
}

bool ServerLocal::elibereazaCeaMaiVeche()
{
    auto vechi = conexiuni_.end();
    for (auto it = conexiuni_.begin(); it != conexiuni_.end(); ++it) {
        if (!it->second.preluata && (vechi == conexiuni_.end() || it->second.ordine < vechi->second.ordine))
            vechi = it;
    }
    if (vechi == conexiuni_.end())
        return false;
    QTcpSocket* s = vechi->first;
    conexiuni_.erase(vechi);
    s->abort(); // the descriptor is free at once
    s->deleteLater();
    return true;
}

void ServerLocal::refuza(QTcpSocket* s, Conexiune& c, int status)
{
    // Whatever the client still sends while the answer goes out is dropped.
    c.preluata = true;
    c.termen.reset();
    c.cap.clear();
    s->skip(s->bytesAvailable());
    s->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + textStatus(status)
             + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    s->disconnectFromHost();
}

qsizetype ServerLocal::sfarsitCap(const QByteArray& primit, qsizetype deLa)
{
    for (qsizetype i = qMax<qsizetype>(deLa, 0); i < primit.size(); ++i) {
        if (primit[i] != '\n')
            continue;
        if (i == 0 || primit[i - 1] != '\r')
            return i + 1;
        if (i >= 3 && primit[i - 2] == '\n' && primit[i - 3] == '\r')
            return i - 3;
    }
    return -1;
}

CapCerere ServerLocal::analizeazaCap(const QByteArray& cap, quint16 port, const QString& secret)
{
    const auto refuzat = [](int status) {
        CapCerere r;
        r.refuz = status;
        return r;
    };
    // Lines end with CR LF; a CR or LF anywhere else is refused, as is any other control
    // character, so nothing can smuggle a line into what is passed on.
    QList<QByteArray> linii;
    for (qsizetype de = 0;;) {
        const qsizetype crlf = cap.indexOf("\r\n", de);
        linii.append(cap.mid(de, crlf < 0 ? -1 : crlf - de));
        if (crlf < 0)
            break;
        de = crlf + 2;
    }
    const QList<QByteArray> prima = linii[0].split(' ');
    if (prima.size() != 3 || !numeAntet(prima[0]) || !tintaBuna(prima[1])
        || (prima[2] != "HTTP/1.1" && prima[2] != "HTTP/1.0"))
        return refuzat(400);
    QHash<QByteArray, QByteArray> antete;
    for (qsizetype i = 1; i < linii.size(); ++i) {
        const QByteArray& l = linii[i];
        const qsizetype dp = l.indexOf(':');
        // No space before the colon and no folded continuation lines.
        if (dp <= 0 || !numeAntet(l.left(dp)))
            return refuzat(400);
        const QByteArray valoare = l.mid(dp + 1);
        if (!valoareAntet(valoare))
            return refuzat(400);
        const QByteArray nume = l.left(dp).toLower();
        // Two Host headers could name two hosts: which one counts is not ours to guess.
        if (nume == "host" && antete.contains(nume))
            return refuzat(400);
        antete.insert(nume, valoare.trimmed());
    }

    // Only the player on this machine: GET, to our own host name, and not from a web page.
    if (prima[0] != "GET")
        return refuzat(405);
    if (antete.value("host") != "127.0.0.1:" + QByteArray::number(port) || antete.contains("origin"))
        return refuzat(403);
    const QByteArray tinta = prima[1];
    const QByteArray prefix = '/' + secret.toLatin1() + '/';
    if (!tinta.startsWith(prefix))
        return refuzat(404);
    const QByteArray rest = tinta.mid(prefix.size() - 1);
    const qsizetype semn = rest.indexOf('?');

    CapCerere r;
    r.cale = semn < 0 ? rest : rest.left(semn);
    r.interogare = semn < 0 ? QByteArray() : rest.mid(semn + 1);
    r.antete = std::move(antete);
    return r;
}

void ServerLocal::citeste(QTcpSocket* s)
{
    const auto it = conexiuni_.find(s);
    if (it == conexiuni_.end() || it->second.preluata) {
        // The body of a GET is never read: whatever follows the head is dropped, or a client
        // that keeps sending would grow the socket's buffer for as long as the stream runs.
        s->skip(s->bytesAvailable());
        return;
    }
    Conexiune& c = it->second;
    c.cap += s->read(maxAntet + 4 - c.cap.size());
    const qsizetype sfarsit = sfarsitCap(c.cap, c.cautat);
    if (sfarsit < 0) {
        c.cautat = c.cap.size();
        if (c.cap.size() > maxAntet)
            refuza(s, c, 431);
        return;
    }
    if (sfarsit > maxAntet) {
        refuza(s, c, 431);
        return;
    }

    CapCerere cerere = analizeazaCap(c.cap.left(sfarsit), port(), secret_);
    if (cerere.refuz != 0) {
        refuza(s, c, cerere.refuz);
        return;
    }
    c.preluata = true;
    c.termen.reset();
    c.cap.clear();
    s->skip(s->bytesAvailable());

    auto* cl = new CerereLocala(s);
    cl->cale_ = std::move(cerere.cale);
    cl->interogare_ = std::move(cerere.interogare);
    cl->antete_ = std::move(cerere.antete);
    if (tratare_)
        tratare_(cl);
    else
        cl->raspundeGol(404);
}

#include "moc_server_local.cpp"
