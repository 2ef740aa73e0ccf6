#include "flux/server_local.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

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
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (!socket_)
            return;
        if (terminata_) {
            if (socket_->bytesToWrite() == 0)
                socket_->disconnectFromHost();
            return;
        }
        if (socket_->bytesToWrite() <= prag)
            Q_EMIT golit();
    });
    connect(socket, &QTcpSocket::disconnected, this, &CerereLocala::laDeconectare);
    connect(socket, &QTcpSocket::errorOccurred, this, &CerereLocala::laDeconectare);
    connect(socket, &QObject::destroyed, this, &CerereLocala::laDeconectare);
}

void CerereLocala::laDeconectare()
{
    const bool deja = plecat_ || terminata_;
    plecat_ = true;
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
    QByteArray cap = "HTTP/1.1 " + QByteArray::number(status) + ' ' + textStatus(status) + "\r\n";
    for (const auto& [nume, valoare] : antete) {
        if (antetSigur(nume) && antetSigur(valoare) && !nume.isEmpty())
            cap += nume + ": " + valoare + "\r\n";
    }
    cap += "Connection: close\r\n\r\n";
    socket_->write(cap);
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

bool CerereLocala::scrie(const QByteArray& date)
{
    if (!socket_ || plecat_ || terminata_)
        return false;
    if (!inceputa_)
        incepe(200);
    if (!date.isEmpty())
        socket_->write(date);
    return true;
}

bool CerereLocala::poateScrie() const { return socket_ && !plecat_ && socket_->bytesToWrite() <= prag; }

void CerereLocala::termina()
{
    if (terminata_ || !socket_)
        return;
    if (!inceputa_)
        incepe(200);
    terminata_ = true;
    if (socket_->bytesToWrite() == 0)
        socket_->disconnectFromHost();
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
