#include "desktop/perete/stare_grila_pc.h"

#include "desktop/depozit_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/neprinse.h"
#include "ui/dialoguri.h"

#include <QHash>

#include <algorithm>

StareGrilaPC::StareGrilaPC(std::function<QList<CameraPtr>()> camere, QWidget* pagina)
    : QObject(pagina)
    , camere_(std::move(camere))
    , pagina_(pagina)
{
}

CameraPtr StareGrilaPC::camera(const QString& id) const
{
    if (id.isEmpty() || !camere_)
        return nullptr;
    for (const CameraPtr& c : camere_()) {
        if (c && c->id() == id)
            return c;
    }
    return nullptr;
}

QList<CameraPtr> StareGrilaPC::_inGrila() const
{
    QHash<QString, CameraPtr> dupaId;
    if (camere_) {
        for (const CameraPtr& c : camere_()) {
            if (c && !dupaId.contains(c->id()))
                dupaId.insert(c->id(), c);
        }
    }
    QList<CameraPtr> r;
    const qsizetype vizibile = std::min<qsizetype>(_celule.size(), qsizetype(_cols) * _cols);
    for (qsizetype i = 0; i < vizibile; ++i) {
        if (CameraPtr c = _celule.at(i).isEmpty() ? nullptr : dupaId.value(_celule.at(i)))
            r << c;
    }
    return r;
}

GrilaPC StareGrilaPC::grilaImplicita() const
{
    const QList<CameraPtr> toate = camere_ ? camere_() : QList<CameraPtr>();
    GrilaPC g {numeToate, GrilaPC::colsPentru(toate.size()), {}};
    for (const CameraPtr& c : toate) {
        if (g.camere.size() >= qsizetype(g.cols) * g.cols)
            break;
        if (c)
            g.camere << c->id();
    }
    return g;
}

void StareGrilaPC::completeaza()
{
    while (_celule.size() < qsizetype(_cols) * _cols)
        _celule << QString();
}

QString StareGrilaPC::numePropus() const { return _numeGrila == numeToate ? QString() : _numeGrila; }

// ---------------------------------------------------------------------------------------
// Loading

void StareGrilaPC::preincarca() { DepozitPC::preincarca({GrilaPC::cheieGrile, GrilaPC::cheieCurenta}); }

QCoro::Task<> StareGrilaPC::_incarca()
{
    QPointer<StareGrilaPC> eu(this);
    const quint64 perete = schimbariPerete_, grile = schimbariGrile_;
    QString textGrile, textCurenta;
    const std::optional<QString> memGrile = DepozitPC::memorat(GrilaPC::cheieGrile);
    const std::optional<QString> memCurenta = DepozitPC::memorat(GrilaPC::cheieCurenta);
    if (memGrile && memCurenta) {
        // What this process last read or wrote is what the store holds: the wall is there
        // before the page's first paint.
        textGrile = *memGrile;
        textCurenta = *memCurenta;
    } else {
        // Each task is started in a statement of its own, then awaited: GCC 12 destroys twice
        // the temporaries of a call made inside a co_await expression.
        auto citireGrile = DepozitPC::citeste(GrilaPC::cheieGrile);
        textGrile = co_await citireGrile;
        if (!eu)
            co_return;
        auto citireCurenta = DepozitPC::citeste(GrilaPC::cheieCurenta);
        textCurenta = co_await citireCurenta;
        if (!eu)
            co_return;
    }

    incarcat_ = true;
    // What the user changed while the store was being read is newer than what it held (and
    // already stored): it stays.
    if (grile == schimbariGrile_)
        _grile = GrilaPC::listaDinText(textGrile);
    bool restaureaza = false;
    if (perete == schimbariPerete_) {
        const std::optional<GrilaPC> curenta = GrilaPC::dinText(textCurenta);
        if (curenta && !curenta->camere.isEmpty()) {
            _aplica(*curenta, false);
            restaureaza = true;
        } else {
            _implicit();
        }
    }
    Q_EMIT schimbat();
    // A copy: the model may go while the hook runs.
    if (auto f = carlige_.restaureazaMare; restaureaza && f) {
        auto t = f();
        co_await t;
        if (!eu)
            co_return;
    }
    cheama(carlige_.dinNav);
    cheama(carlige_.citesteDetectii);
}

void StareGrilaPC::_implicit()
{
    const GrilaPC g = grilaImplicita();
    _cols = g.cols;
    _celule = g.camere;
    _numeGrila = g.nume;
    ++schimbariPerete_;
    Q_EMIT schimbat();
}

// ---------------------------------------------------------------------------------------
// Changing the wall

void StareGrilaPC::pastreazaCurenta() { neasteptat(_salveazaCurenta()); }

QCoro::Task<> StareGrilaPC::_salveazaCurenta()
{
    // The text is taken now; only the write is waited for, so the model may go meanwhile.
    auto t = DepozitPC::scrie(GrilaPC::cheieCurenta, curenta().toJson());
    co_await t;
}

void StareGrilaPC::_aplica(const GrilaPC& grila, bool salveaza)
{
    _cols = std::clamp(grila.cols, GrilaPC::colsMin, GrilaPC::colsMax);
    _celule = grila.camere;
    _numeGrila = grila.nume;
    ++schimbariPerete_;
    cheama(carlige_.golesteMare);
    cheama(carlige_.golesteClip);
    if (salveaza)
        pastreazaCurenta();
    cheama(carlige_.citesteDetectii);
    Q_EMIT schimbat();
}

void StareGrilaPC::_setCols(int n)
{
    if (n < GrilaPC::colsMin || n > GrilaPC::colsMax)
        return;
    _cols = n;
    ++schimbariPerete_;
    cheama(carlige_.golesteMare);
    cheama(carlige_.golesteClip);
    completeaza();
    pastreazaCurenta();
    Q_EMIT schimbat();
}

void StareGrilaPC::_puneLa(int index, const QString& id)
{
    if (index < 0)
        return;
    while (_celule.size() <= index)
        _celule << QString();
    const qsizetype dinainte = _celule.indexOf(id);
    if (dinainte >= 0 && dinainte != index)
        _celule[dinainte] = _celule.at(index);
    _celule[index] = id;
    ++schimbariPerete_;
    cheama(carlige_.golesteClip);
    pastreazaCurenta();
    cheama(carlige_.citesteDetectii);
    Q_EMIT schimbat();
}

void StareGrilaPC::_scoate(int index)
{
    if (index < 0)
        return;
    if (index < _celule.size())
        _celule[index] = QString();
    ++schimbariPerete_;
    pastreazaCurenta();
    Q_EMIT schimbat();
}

// ---------------------------------------------------------------------------------------
// Named layouts

QCoro::Task<> StareGrilaPC::_salveazaGrila()
{
    QPointer<StareGrilaPC> eu(this);
    ui::OptiuniText o;
    o.buton = QStringLiteral("Salvează");
    o.initial = numePropus();
    o.maxLen = 32767; // the line edit's own limit: the name has none of its own
    auto dialog = ui::cereText(pagina_, QStringLiteral("Nume (ex. Intrări și porți)"), QStringLiteral("Salvează grila"), o);
    const std::optional<QString> raspuns = co_await dialog;
    if (!eu)
        co_return;
    const QString nume = raspuns.value_or(QString()).trimmed();
    if (nume.isEmpty())
        co_return;

    _grile.removeIf([&nume](const GrilaPtr& g) { return g && g->nume == nume; });
    _grile << std::make_shared<const GrilaPC>(GrilaPC {nume, _cols, _celule.mid(0, qsizetype(_cols) * _cols)});
    _numeGrila = nume;
    ++schimbariGrile_;
    ++schimbariPerete_;
    Q_EMIT schimbat();

    const QString grile = GrilaPC::listaJson(_grile);
    const QString perete = curenta().toJson();
    auto scriereGrile = DepozitPC::scrie(GrilaPC::cheieGrile, grile);
    co_await scriereGrile;
    // The wall as it stands after the first write (a change meanwhile has queued its own
    // write, which this one must not undo); as it was, when the page went meanwhile.
    auto scrierePerete = eu ? eu->_salveazaCurenta() : DepozitPC::scrie(GrilaPC::cheieCurenta, perete);
    co_await scrierePerete;
    if (!eu || !pagina_)
        co_return;
    mesajPC(pagina_, QStringLiteral("Grila „") + nume + QStringLiteral("” a fost salvată."));
}

QCoro::Task<> StareGrilaPC::_stergeGrila(GrilaPtr grila)
{
    _grile.removeOne(grila);
    ++schimbariGrile_;
    Q_EMIT schimbat();
    auto t = DepozitPC::scrie(GrilaPC::cheieGrile, GrilaPC::listaJson(_grile));
    co_await t;
}

#include "moc_stare_grila_pc.cpp"
