#include "flux/server_local.h"

#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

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
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool antetSigur(const QByteArray& b) { return !b.contains('\r') && !b.contains('\n'); }

// Answers a request that never reached the handler and closes.
void refuza(QTcpSocket* s, int status)
{
    s->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + textStatus(status)
             + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    s->disconnectFromHost();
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

ServerLocal::ServerLocal(QObject* parinte) : QObject(parinte), secret_(secretNou()) {}

ServerLocal::~ServerLocal() = default;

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
    return true;
}

quint16 ServerLocal::port() const { return server_ && server_->isListening() ? server_->serverPort() : 0; }

QString ServerLocal::baza() const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(secret_);
}

void ServerLocal::conexiuneNoua()
{
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { citeste(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

CapCerere ServerLocal::analizeazaCap(const QByteArray& cap, quint16 port, const QString& secret)
{
    const auto refuzat = [](int status) {
        CapCerere r;
        r.refuz = status;
        return r;
    };
    const QList<QByteArray> linii = cap.split('\n');
    const QList<QByteArray> prima = linii.value(0).trimmed().split(' ');
    if (prima.size() != 3 || !prima[2].startsWith("HTTP/1."))
        return refuzat(400);
    QHash<QByteArray, QByteArray> antete;
    for (qsizetype i = 1; i < linii.size(); ++i) {
        const QByteArray l = linii[i].trimmed();
        const qsizetype dp = l.indexOf(':');
        if (dp <= 0)
            return refuzat(400);
        antete.insert(l.left(dp).trimmed().toLower(), l.mid(dp + 1).trimmed());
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
    if (s->property("ostrel_preluat").toBool()) {
        // The body of a GET is never read: whatever follows the head is dropped, or a client
        // that keeps sending would grow the socket's buffer for as long as the stream runs.
        s->skip(s->bytesAvailable());
        return;
    }
    QByteArray cap = s->property("ostrel_cap").toByteArray() + s->readAll();
    const qsizetype sfarsit = cap.indexOf("\r\n\r\n");
    if (sfarsit < 0) {
        if (cap.size() > maxAntet) {
            // Refused: what the client still sends while the answer goes out is dropped too.
            s->setProperty("ostrel_preluat", true);
            s->setProperty("ostrel_cap", QVariant());
            refuza(s, 431);
        } else {
            s->setProperty("ostrel_cap", cap);
        }
        return;
    }
    s->setProperty("ostrel_preluat", true);
    s->setProperty("ostrel_cap", QVariant());
    if (sfarsit > maxAntet) {
        refuza(s, 431);
        return;
    }

    CapCerere cerere = analizeazaCap(cap.left(sfarsit), port(), secret_);
    if (cerere.refuz != 0) {
        refuza(s, cerere.refuz);
        return;
    }

    auto* c = new CerereLocala(s);
    c->cale_ = std::move(cerere.cale);
    c->interogare_ = std::move(cerere.interogare);
    c->antete_ = std::move(cerere.antete);
    if (tratare_)
        tratare_(c);
    else
        c->raspundeGol(404);
}
