#include "nucleu/raport.h"

#include "nucleu/program.h"
#include "nucleu/redactare.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int maxCoada = 60;
constexpr std::chrono::milliseconds intarziereImplicita {20000};

struct Stare {
    QList<QVariantMap> coada;
    QHash<QString, int> vazute;
    QPointer<QTimer> ceas;
    QString versiune;
    std::chrono::milliseconds intarziere = intarziereImplicita;
};
Raport::Trimitator& trimitator()
{
    static Raport::Trimitator t;
    return t;
}
Stare& stare()
{
    static Stare s;
    return s;
}

void pune(QVariantMap intrare)
{
    Stare& s = stare();
    intrare.insert(QStringLiteral("la"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    s.coada.append(std::move(intrare));
    while (s.coada.size() > maxCoada)
        s.coada.removeFirst();
    if (!s.ceas && QCoreApplication::instance()) {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        QObject::connect(t, &QTimer::timeout, t, [t] {
            t->deleteLater();
            Raport::trimite();
        });
        s.ceas = t;
        t->start(s.intarziere);
    }
}

} // namespace

void Raport::eroare(const QString& eroare, const QString& stiva, const QString& context)
{
    const QString text = redacteaza(context.isEmpty() ? eroare : context + QStringLiteral(": ") + eroare);
    if (++stare().vazute[text.left(160)] > 1)
        return;
    pune({{QStringLiteral("tip"), QStringLiteral("eroare")},
          {QStringLiteral("mesaj"), text.left(480)},
          {QStringLiteral("detalii"), redacteaza(stiva).left(3000)}});
}

void Raport::live(int ms, const QVariantMap& detalii)
{
    pune({{QStringLiteral("tip"), QStringLiteral("live")},
          {QStringLiteral("ms"), ms},
          {QStringLiteral("mesaj"), redacteaza(detalii.value(QStringLiteral("camera")).toString())},
          {QStringLiteral("detalii"), redacteazaValoare(detalii)}});
}

QString Raport::textVersiune(const QString& versiune, const QString& build)
{
    bool ok = false;
    const qlonglong n = build.toLongLong(&ok);
    return versiune + u'+' + (ok ? QString::number(n % 1000) : build);
}

namespace {

// Takes the queue out for one batch; an empty object when there is nothing to send.
// (Kept out of the coroutine: GCC 12 miscompiles QStringLiteral inside coroutine bodies.)
QJsonObject lotDeTrimis()
{
    Stare& s = stare();
    if (s.ceas) {
        s.ceas->stop();
        s.ceas->deleteLater();
    }
    s.ceas = nullptr;
    if (s.coada.isEmpty())
        return {};
    const QList<QVariantMap> lot = std::exchange(s.coada, {});
    if (s.versiune.isEmpty())
        s.versiune = Raport::textVersiune(Program::versiune().versiune, Program::versiune().build);
    QJsonArray intrari;
    for (const QVariantMap& m : lot)
        intrari.append(QJsonObject::fromVariantMap(m));
    return {{QStringLiteral("platforma"), QString::fromLatin1(Program::platforma)},
            {QStringLiteral("versiune"), s.versiune},
            {QStringLiteral("intrari"), intrari}};
}

} // namespace

QCoro::Task<> Raport::trimite()
{
    QJsonObject corp = lotDeTrimis();
    if (corp.isEmpty())
        co_return;
    Trimitator t = trimitator();
    if (!t)
        co_return;
    try {
        // Started in a statement of its own: GCC 12 may destroy temporaries of a co_await
        // expression twice.
        auto cerere = t(std::move(corp));
        co_await cerere;
    } catch (...) {
        // A lost batch stays lost: reports must never turn into a retry storm.
    }
}

void Raport::seteazaTrimitator(Trimitator t) { trimitator() = std::move(t); }

QList<QVariantMap> Raport::coada() { return stare().coada; }

bool Raport::programat() { return !stare().ceas.isNull(); }

void Raport::seteazaIntarziere(std::chrono::milliseconds intarziere)
{
    stare().intarziere = intarziere.count() > 0 ? intarziere : intarziereImplicita;
}

void Raport::reseteaza()
{
    Stare& s = stare();
    if (s.ceas)
        s.ceas->deleteLater();
    const auto intarziere = s.intarziere;
    s = Stare {};
    s.intarziere = intarziere;
}
