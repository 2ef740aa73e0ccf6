/*
 * In-memory versions of the clock, display and window interfaces, with public fields that a test
 * sets and reads directly. Timers wait in a list until avanseaza runs their callbacks inside the
 * call, so no real time has to pass. The window keeps plain flags: a state change is logged,
 * stored and then announced to the listeners before the call returns. Only the completion of
 * pregateste goes through Qt's event loop, so a test must let that loop run to receive it.
 */
#pragma once
// What the desktop start-up tests stand in for: a clock moved by hand, displays that can be
// unplugged, and a window manager that records what it was asked and reports events the way
// a desktop does.
#include "servicii.h"
#include "nucleu/ceas.h"

#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class CeasManual final : public Ceas {
public:
    QDateTime t = QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC);

    QDateTime acum() const override { return t; }
    std::unique_ptr<Temporizator> porneste(std::chrono::milliseconds dupa, std::function<void()> fn) override
    {
        // The entry is shared between the list and the handle, so it stays valid whichever goes
        // first. The due time counts from the manual `t`.
        auto p = std::make_shared<Asteptare>(Asteptare {t.addMSecs(dupa.count()), std::move(fn)});
        lista_.push_back(p);
        return std::make_unique<Maner>(p);
    }
    // Moves the time on, firing every timer that falls due, in order.
    void avanseaza(std::chrono::milliseconds d)
    {
        const QDateTime tinta = t.addMSecs(d.count());
        // The list is searched anew after each callback, since a callback may start or cancel
        // timers. A timer started inside one still fires in this call if it falls due by `tinta`.
        for (;;) {
            std::shared_ptr<Asteptare> urm;
            for (const auto& p : lista_)
                if (!p->anulat && !p->tras && p->la <= tinta && (!urm || p->la < urm->la))
                    urm = p;
            if (!urm)
                break;
            // The callback sees its own due time. A 3 s timer that starts itself again fires at 3,
            // 6 and 9 s during a 10 s advance, and the clock then ends at 10.
            t = urm->la;
            // Marked before the call, so a callback that itself advances the clock cannot fire
            // this timer again.
            urm->tras = true;
            auto fn = urm->fn;
            fn();
        }
        t = tinta;
    }
    // Counts timers still waiting; fired and cancelled ones stay in the list but are left out.
    int active() const
    {
        int n = 0;
        for (const auto& p : lista_)
            n += !p->anulat && !p->tras;
        return n;
    }

private:
    struct Asteptare {
        QDateTime la;
        std::function<void()> fn;
        bool anulat = false, tras = false;
    };
    struct Maner final : Temporizator {
        explicit Maner(std::shared_ptr<Asteptare> p) : p_(std::move(p)) {}
        // Dropping the handle cancels the timer, so a caller that discards the result of porneste
        // never gets its callback.
        ~Maner() override { p_->anulat = true; }
        std::shared_ptr<Asteptare> p_;
    };
    std::vector<std::shared_ptr<Asteptare>> lista_;
};

class EcraneFalse final : public platforma::Ecrane {
public:
    // A test edits this list to add or remove displays; disponibil stays true even when it is
    // empty.
    QList<QRect> z {QRect(0, 0, 1920, 1040)};
    bool disponibil() const override { return true; }
    QList<QRect> zone() const override { return z; }
};

class FereastraFalsa final : public platforma::Fereastra {
public:
    using E = Eveniment;
    // Calls in the order made, including those that changed nothing. Setting the minimum size or
    // the close prevention is not logged.
    QStringList apeluri;
    Optiuni optiuni;
    QRectF b {10, 10, 1360, 860};
    QSize minima; // the least size set after the options' one
    bool max = false, full = false, min = false, vizibil = false, previne = false, disp = true;

    bool disponibil() const override { return disp; }
    QWidget* fereastra() const override { return nullptr; }
    void pregateste(const Optiuni& o, std::function<void()> gata) override
    {
        apeluri << QStringLiteral("pregateste");
        optiuni = o;
        // These flags are cleared without announcing anything, and `vizibil` keeps its value.
        max = full = min = false;
        QTimer::singleShot(0, [gata] { gata(); });
    }
    QRectF limite() const override { return b; }
    void seteazaLimite(const QRectF& r) override
    {
        apeluri << QStringLiteral("limite %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        // Compared before `b` is overwritten, and announced after, so a listener calling limite()
        // reads the new rectangle. A change of both gives Mutata first, then Redimensionata; the
        // same rectangle gives only the log entry.
        const bool mutat = r.topLeft() != b.topLeft(), redim = r.size() != b.size();
        b = r;
        if (mutat)
            anunta(E::Mutata);
        if (redim)
            anunta(E::Redimensionata);
    }
    void seteazaMarimeMinima(QSize m) override { minima = m; }
    bool maximizata() const override { return max; }
    void maximizeaza() override { stare(max, true, E::Maximizata, E::Demaximizata, QStringLiteral("maximizeaza")); }
    void demaximizeaza() override { stare(max, false, E::Maximizata, E::Demaximizata, QStringLiteral("demaximizeaza")); }
    bool ecranComplet() const override { return full; }
    void seteazaEcranComplet(bool da) override
    {
        stare(full, da, E::EcranCompletIntrat, E::EcranCompletIesit, QStringLiteral("ecranComplet %1").arg(da));
    }
    bool minimizata() const override { return min; }
    void minimizeaza() override { stare(min, true, E::Minimizata, E::Restaurata, QStringLiteral("minimizeaza")); }
    void restaureaza() override { stare(min, false, E::Minimizata, E::Restaurata, QStringLiteral("restaureaza")); }
    bool vizibila() const override { return vizibil; }
    void arata() override { stare(vizibil, true, E::Aratata, E::Ascunsa, QStringLiteral("arata")); }
    void ascunde() override { stare(vizibil, false, E::Aratata, E::Ascunsa, QStringLiteral("ascunde")); }
    void focalizeaza() override { apeluri << QStringLiteral("focalizeaza"); }
    void seteazaPrevenireInchidere(bool da) override { previne = da; }
    bool prevenireInchidere() const override { return previne; }
    // Only logs the request: the window stays as it was and no event is sent.
    void inchide() override { apeluri << QStringLiteral("inchide"); }
    int asculta(std::function<void(Eveniment)> f) override
    {
        // Numbers start at 1 and are not reused after a removal.
        ascultatori.append({++id, std::move(f)});
        return id;
    }
    void nuMaiAsculta(int i) override
    {
        ascultatori.removeIf([i](const auto& a) { return a.first == i; });
    }
    void anunta(Eveniment e)
    {
        // Iterating over a copy lets a listener add or remove listeners while being called; one
        // removed during the round is still called in it.
        const auto copie = ascultatori;
        for (const auto& a : copie)
            a.second(e);
    }

    QList<std::pair<int, std::function<void(Eveniment)>>> ascultatori;
    int id = 0;

private:
    // Maximizing twice logs two calls but announces Maximizata once. The flag is stored before the
    // event, so listeners query the new state.
    void stare(bool& camp, bool da, E pornit, E oprit, const QString& apel)
    {
        apeluri << apel;
        if (camp == da)
            return;
        camp = da;
        anunta(da ? pornit : oprit);
    }
};
