/*
 * Lets the user choose a start and end time in a camera's recording, then save, lock or delete
 * that interval. fragmentDialog opens the main dialog and reports whether an action succeeded; a
 * press on an action button runs _actiune, which sends the request and goes round again when the
 * limit on kept clips was hit and room was made. The limit dialog is built from the error itself
 * and hands its outcome back through a shared flag, not through its closing value. A dialog can be
 * closed while a request is pending, so the member coroutines test a QPointer to themselves before
 * touching members after a wait. Labels and enabled states are derived in reconstruieste from _de,
 * _pana and ocupat_, so a change to one of these has to be followed by that call.
 */
#include "ecrane/camera/fragment_dialog.h"

#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/neprinse.h"
#include "ui/alege_ora.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace inregistrari;

namespace {

// QRgb literals are laid out 0xAARRGGBB, and the leading FF makes them opaque; QColor::fromRgba
// keeps that alpha where they are used.
constexpr QRgb rosuDurata = 0xFFDC2626;
constexpr QRgb rosuInchis = 0xFF7F1D1D;
constexpr QRgb rosuButon = 0xFF991B1B;
constexpr QRgb verdeDescarca = 0xFF16A34A;

// Pads to two digits with a leading zero: 7 becomes "07", 12 stays "12".
QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString hms(const QDateTime& t)
{
    return doua(t.time().hour()) + u':' + doua(t.time().minute()) + u':' + doua(t.time().second());
}

// ---- icons of these dialogs ----
// A padlock whose body's top-left corner is (x, y) and whose body is `l` wide, 24 × 24 box.
void deseneazaLacat(QPainter& p, qreal x, qreal y, qreal l)
{
    // Proportions follow the width: for l = 14 the body is 10.08 high and m is 2.8, so the shackle
    // stands 2.8 in from each side.
    p.drawRoundedRect(QRectF(x, y, l, l * 0.72), 2, 2);
    const qreal m = l * 0.2;
    QPainterPath arc;
    arc.moveTo(x + m, y);
    arc.lineTo(x + m, y - 2.5);
    // Starts at the left end of the box (180°) and sweeps -180°, which in Qt's angles runs
    // clockwise over the top to the right end. With l = 14 the box is 8.4 wide and its middle lies
    // 2.3 above y, so arcTo adds a tiny joining line from the point at y - 2.5.
    arc.arcTo(QRectF(x + m, y - 6.5, l - 2 * m, l - 2 * m), 180, -180);
    arc.lineTo(x + l - m, y);
    p.drawPath(arc);
}
// The padlock centred in the 24-wide box (5 to 19), with a short vertical stroke as the keyhole.
ui::Pictograma lacat()
{
    return ui::pictogramaContur([](QPainter& p) {
        deseneazaLacat(p, 5, 11, 14);
        p.drawLine(QPointF(12, 15), QPointF(12, 17));
    });
}
// A tray with a tick above it: a copy saved and ready to download.
ui::Pictograma descarcatGata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
        p.drawPolyline(QPolygonF({QPointF(7.5, 9.5), QPointF(10.5, 12.5), QPointF(16.5, 5.5)}));
    });
}

QWidget* textLung(const QString& text, QColor culoare, qreal marime = 13)
{
    auto* l = ui::etichetaText(text, ui::stil(marime, 400, 0, culoare));
    l->setWordWrap(true);
    return l;
}

// ---- the delete confirmation ----
QWidget* construiesteConfirmareStergere()
{
    // cadruDialog fills both pointers: c takes the content, a takes the buttons. Later code in
    // this file uses them the same way.
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Ștergi clipul?"), c, a);
    f->setObjectName(QStringLiteral("confirmaStergerea"));
    c->addWidget(new ui::TextSpatiat(
        QStringLiteral("Intervalul dispare din toate aplicațiile: redarea și exportul, evenimentele, pozele și "
                       "clipurile lor, notificările. Nimeni nu-l mai poate vedea prin Ostrel. Pe discul "
                       "înregistratorului rămâne până e suprascris automat de înregistrările noi. Acțiunea se "
                       "înregistrează în jurnal."),
        ui::stil(14, 400, 0, ui::kMut()), 1.4));
    auto* nu = ui::butonText(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("nu"));
    auto* da = ui::butonColorat(QStringLiteral("Șterge"), QColor::fromRgba(rosuButon), Qt::white, ui::pictograme::cos());
    da->setObjectName(QStringLiteral("da"));
    // Both buttons close the dialog through its frame f with an explicit bool, which is what the
    // awaiting confirmaStergerea receives.
    QObject::connect(nu, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(false)); });
    QObject::connect(da, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(true)); });
    a->addWidget(nu);
    a->addWidget(da);
    return f;
}

QCoro::Task<bool> confirmaStergerea(QWidget* context)
{
    std::function<QWidget*()> f = construiesteConfirmareStergere;
    auto t = ui::arataDialog<bool>(std::move(f), context);
    const std::optional<bool> r = co_await t;
    // A dialog closed without pressing either button may give no value; that counts as a refusal,
    // so nothing is deleted without an explicit yes.
    co_return r.value_or(false);
}

// ---- the release dialog ----
class DialogLimita : public QFrame {
public:
    // Builds one row per saved clip that salvateDin finds in the error. The flag is shared with
    // arataLimitaSalvari and with each running release, so it stays valid after this widget is
    // destroyed.
    DialogLimita(const ApiError& eroare, std::shared_ptr<bool> eliberat) : eliberat_(std::move(eliberat))
    {
        QVBoxLayout* c = nullptr;
        QHBoxLayout* a = nullptr;
        QFrame* cadru = ui::cadruDialog(QStringLiteral("Limita de clipuri păstrate"), c, a);
        // The kit's frame is the dialog: this widget only carries it.
        setObjectName(QStringLiteral("limitaSalvari"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(cadru);
        setMaximumWidth(cadru->maximumWidth());
        auto* mesaj = new ui::TextSpatiat(eroare.mesaj, ui::stil(14, 400, 0, ui::kMut()), 1.4);
        c->addWidget(mesaj);
        c->addSpacing(12);
        auto* lista = new QWidget;
        lista_ = new QVBoxLayout(lista);
        lista_->setContentsMargins(0, 0, 0, 0);
        lista_->setSpacing(8);
        for (const QJsonObject& s : salvateDin(eroare))
            adaugaRand(s);
        // Added after the rows, so it sits below them; arataGol shows it only once no row remains,
        // including when the error carried no clips at all.
        gol_ = ui::etichetaText(QStringLiteral("Nu mai e niciun clip de șters."), ui::stil(14, 500, 0, ui::kMut()));
        gol_->setObjectName(QStringLiteral("gol"));
        lista_->addWidget(gol_);
        lista_->addStretch();
        auto* derulare = new QScrollArea;
        derulare->setWidget(lista);
        derulare->setWidgetResizable(true);
        derulare->setFrameShape(QFrame::NoFrame);
        derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        derulare->setMaximumHeight(360);
        derulare_ = derulare;
        // Clears the background of both the scroll area and the list inside it, so the dialog's
        // own surface shows through.
        derulare->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        c->addWidget(derulare);
        buton_ = ui::butonPlin(QStringLiteral("Închide"), 110, 44);
        buton_->setObjectName(QStringLiteral("inchide"));
        // Reads the flag at the moment of the click, so the same handler serves the button both as
        // "Închide" and, after a release, as "Încearcă din nou".
        connect(buton_, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant(*eliberat_)); });
        a->addWidget(buton_);
        // Comes last because it searches this widget's descendants: the rows must already hang
        // under the dialog through the scroll area, and gol_ must exist.
        arataGol();
    }

protected:
    // As tall as the list (measured once its look is known), up to 360 px; then it scrolls.
    void showEvent(QShowEvent* e) override
    {
        QFrame::showEvent(e);
        derulare_->setMinimumHeight(std::min(360, derulare_->widget()->sizeHint().height()));
    }

private:
    // Adds one clip to the list. afiseazaSalvare decides the texts and the kind: a saved copy gets
    // the green tray, anything else the amber padlock.
    void adaugaRand(const QJsonObject& s)
    {
        const SalvareAfisata v = afiseazaSalvare(s);
        auto* rand = new QFrame;
        rand->setObjectName(QStringLiteral("salvare"));
        rand->setProperty("id", s.value(QLatin1String("id")).toVariant());
        // The selector names the object because QLabel is also a QFrame: a plain QFrame rule would
        // draw the border around the title and subtitle too.
        rand->setStyleSheet(QStringLiteral("QFrame#salvare { border: 1px solid %1; border-radius: 14px; }")
                                .arg(ui::culoareCss(ui::kLine())));
        auto* h = new QHBoxLayout(rand);
        h->setContentsMargins(12, 10, 10, 10);
        h->setSpacing(12);
        h->addWidget(v.salvat ? new ui::Icon(descarcatGata(), QColor::fromRgba(verdeDescarca), 22)
                              : new ui::Icon(lacat(), ui::kAmbra(), 22));
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* titlu = ui::etichetaText(v.titlu, ui::stil(14, 700, 0, ui::kTxt()));
        titlu->setObjectName(QStringLiteral("titlu"));
        auto* subtitlu = ui::etichetaText(v.subtitlu, ui::stil(12, 400, 0, ui::kMut()));
        subtitlu->setObjectName(QStringLiteral("subtitlu"));
        texte->addWidget(titlu);
        texte->addWidget(subtitlu);
        h->addLayout(texte, 1);
        auto* sterge = ui::butonText(QStringLiteral("Șterge"));
        sterge->setObjectName(QStringLiteral("sterge"));
        sterge->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(ui::culoareCss(QColor::fromRgba(rosuDurata))));
        // The lambda only starts the coroutine. elibereaza takes its arguments by value, so the
        // JSON object and the guarded pointers live in the coroutine's own frame while it waits.
        connect(sterge, &QPushButton::clicked, this, [this, rand, sterge, s] { neasteptat(elibereaza(rand, sterge, s)); });
        h->addWidget(sterge);
        lista_->addWidget(rand);
    }

    // Releases one kept clip and, on success, removes its row and turns the closing button into a
    // retry. On failure the row stays and its button works again.
    QCoro::Task<> elibereaza(QPointer<QFrame> rand, QPointer<QPushButton> buton, QJsonObject s)
    {
        QPointer<DialogLimita> eu(this);
        // A local copy of the shared pointer, because eliberat_ itself disappears with the dialog
        // while the request may still be running.
        std::shared_ptr<bool> eliberat = eliberat_;
        // Disabled before the wait, so a second click cannot send the same release twice.
        buton->setEnabled(false);
        std::optional<ApiError> eroare;
        try {
            co_await elibereazaFragment(s);
        } catch (const ApiError& e) {
            // Only stored here: the handling below first has to find out whether the dialog still
            // exists.
            eroare = e;
        }
        if (!eroare)
            *eliberat = true; // counts even when the dialog was closed meanwhile
        if (!eu)
            co_return;
        if (eroare) {
            ui::mesaj(this, eroare->mesaj, {.eroare = true});
            if (buton)
                buton->setEnabled(true);
            co_return;
        }
        // Deleted at once and not with deleteLater, since arataGol below counts the rows by
        // searching for them and would still find one that is merely scheduled for deletion.
        delete rand.data();
        // One release is enough to offer the retry; the flag is already true, so closing now makes
        // _actiune repeat its request.
        buton_->setText(QStringLiteral("Încearcă din nou"));
        arataGol();
    }

    // The rows are found by their object name, so "salvare" here must match the name set in
    // adaugaRand.
    void arataGol() { gol_->setVisible(findChildren<QFrame*>(QStringLiteral("salvare")).isEmpty()); }

    std::shared_ptr<bool> eliberat_;
    QScrollArea* derulare_ = nullptr;
    QVBoxLayout* lista_ = nullptr;
    QLabel* gol_ = nullptr;
    QPushButton* buton_ = nullptr;
};

} // namespace

// The padlock made smaller and moved left to leave room for a clock: a circle of radius 4.5 around
// (17.5, 16.5), whose two hands meet in that centre.
ui::Pictograma pictogramaFragment()
{
    return ui::pictogramaContur([](QPainter& p) {
        deseneazaLacat(p, 3, 11, 12);
        p.drawEllipse(QRectF(13, 12, 9, 9));
        p.drawPolyline(QPolygonF({QPointF(17.5, 14), QPointF(17.5, 16.5), QPointF(19.3, 17.6)}));
    });
}

// Shows the limit dialog and tells whether a clip was released. The error is taken by value
// because the coroutine outlives the call that started it.
QCoro::Task<bool> arataLimitaSalvari(QWidget* context, ApiError eroare)
{
    auto eliberat = std::make_shared<bool>(false);
    std::function<QWidget*()> f = [eroare, eliberat] { return new DialogLimita(eroare, eliberat); };
    auto t = ui::arataDialog<bool>(std::move(f), context);
    co_await t;
    // The dialog's own result is ignored on purpose: the flag holds the answer however the dialog
    // was closed, even if no value came back.
    co_return *eliberat;
}

// ---------------------------------------------------------------------------------------

FragmentDialogState_::FragmentDialogState_(CameraPtr camera, QString start, CeasCamera ceas) : camera_(std::move(camera))
{
    // The first interval is five minutes long: a start of 10:00:00 gives an end of 10:05:00.
    _de = startInitial(start, ceas.acum());
    _pana = _de.addSecs(300);
    setObjectName(QStringLiteral("fragmentDialog"));

    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    // A null camera is tolerated: the title ends after the separator, and both permissions below
    // come out false, so the notice is shown without any action rows.
    QFrame* cadru = ui::cadruDialog(QStringLiteral("Clip · ") + (camera_ ? camera_->nume() : QString()), c, a);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);
    setMaximumWidth(cadru->maximumWidth());

    data_ = ui::etichetaText(QString(), ui::stil(14, 400, 0, ui::kMut()));
    data_->setObjectName(QStringLiteral("data"));
    data_->setWordWrap(true);
    c->addWidget(data_);
    c->addSpacing(10);

    auto* ore = new QHBoxLayout;
    ore->setSpacing(10);
    // Makes one of the two time buttons, each taking half of the row. The text is left empty
    // because reconstruieste writes it.
    auto butonOra = [&](const QString& nume) {
        auto* b = new QPushButton;
        b->setObjectName(nume);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(62);
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 14px; background: transparent;"
                                        " color: %2; font-size: 20px; font-weight: 800; text-align: center; }"
                                        "QPushButton:disabled { color: %3; }")
                             .arg(ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kTxt()), ui::culoareCss(ui::kMut())));
        ore->addWidget(b, 1);
        return b;
    };
    butonDe_ = butonOra(QStringLiteral("de"));
    butonPana_ = butonOra(QStringLiteral("pana"));
    connect(butonDe_, &QPushButton::clicked, this, [this] { neasteptat(alege(true)); });
    connect(butonPana_, &QPushButton::clicked, this, [this] { neasteptat(alege(false)); });
    c->addLayout(ore);
    c->addSpacing(8);

    durata_ = ui::etichetaText(QString(), ui::stil(12, 500, 0, ui::kMut()));
    durata_->setObjectName(QStringLiteral("durata"));
    durata_->setWordWrap(true);
    c->addWidget(durata_);

    // Locking permission opens both the save and the lock rows; deleting permission opens only the
    // delete row. The notice appears when neither is held, so an account with just one of them
    // sees its rows and no explanation about the other.
    const bool blocare = camera_ && camera_->can(QStringLiteral("frag_blocare"));
    const bool stergere = camera_ && camera_->can(QStringLiteral("frag_stergere"));
    if (!blocare && !stergere) {
        c->addSpacing(12);
        auto* aviz = new QFrame;
        aviz->setObjectName(QStringLiteral("aviz"));
        QColor fond = ui::kAmbra();
        fond.setAlphaF(0.12);
        aviz->setStyleSheet(QStringLiteral("QFrame#aviz { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                .arg(ui::culoareCss(fond), ui::culoareCss(ui::kAmbra())));
        auto* h = new QHBoxLayout(aviz);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(10);
        h->addWidget(new ui::Icon(ui::pictograme::informatie(), ui::kAmbra(), 22), 0, Qt::AlignTop);
        h->addWidget(textLung(QStringLiteral("Contul tău nu are încă permisiunea de a bloca sau șterge clipuri pe acest "
                                             "echipament. O acordă Ostrel din CRM (Clipuri înregistrare → Permisiuni în "
                                             "aplicație)."),
                              ui::kTxt()),
                     1);
        c->addWidget(aviz);
    }
    // Adds a bordered row with icon, title, explanation and the given button. The name serves
    // three purposes: object name of the button, part of the row's style selector, and the action
    // string handed to _actiune, so changing it changes the request.
    auto rand = [&](const QString& nume, const ui::Pictograma& icon, QColor culoareIcon, const QString& titlu,
                    const QString& text, QPushButton* buton) {
        c->addSpacing(12);
        auto* r = new QFrame;
        r->setObjectName(QStringLiteral("rand_") + nume);
        r->setStyleSheet(QStringLiteral("QFrame#rand_%1 { border: 1px solid %2; border-radius: 14px; }")
                             .arg(nume, ui::culoareCss(ui::kLine())));
        auto* v = new QVBoxLayout(r);
        v->setContentsMargins(12, 12, 12, 12);
        v->setSpacing(8);
        auto* h = new QHBoxLayout;
        h->setSpacing(10);
        h->addWidget(new ui::Icon(icon, culoareIcon, 24), 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(3);
        texte->addWidget(ui::etichetaText(titlu, ui::stil(15, 700, 0, ui::kTxt())));
        texte->addWidget(textLung(text, ui::kMut()));
        h->addLayout(texte, 1);
        v->addLayout(h);
        buton->setObjectName(nume);
        v->addWidget(buton, 0, Qt::AlignRight);
        c->addWidget(r);
        // Registered here so that reconstruieste can disable it while a request runs.
        actiuni_.append(buton);
        // nume is captured by value, since the lambda stays connected long after this
        // constructor's locals are gone.
        connect(buton, &QPushButton::clicked, this, [this, nume] { neasteptat(_actiune(nume)); });
    };
    if (blocare) {
        rand(QStringLiteral("salveaza"), ui::pictograme::descarca(), QColor::fromRgba(verdeDescarca),
             QStringLiteral("Salvează pe telefon / PC"),
             QStringLiteral("Clipul se pregătește pe serverul Ostrel; apare verde pe bara de timp. Atinge-l ca să-l "
                            "descarci sau să ștergi salvarea."),
             ui::butonColorat(QStringLiteral("Salvează"), ui::kBrand(), Qt::white, ui::pictograme::descarca()));
        rand(QStringLiteral("blocheaza"), lacat(), ui::kAmbra(), QStringLiteral("Blochează (păstrează)"),
             QStringLiteral("Copie păstrată pe serverul Ostrel până o deblochezi (atinge-o în bara de timp). Un clip "
                            "blocat nu se poate șterge. Un clip șters nu se mai poate bloca."),
             ui::butonColorat(QStringLiteral("Blochează"), ui::kBrand(), Qt::white, lacat()));
    }
    if (stergere)
        rand(QStringLiteral("sterge"), ui::pictograme::cos(), QColor::fromRgba(rosuDurata), QStringLiteral("Șterge"),
             QStringLiteral("Intervalul dispare: redare, export, evenimente, poze, clipuri și notificări. Pe discul "
                            "înregistratorului rămâne până e suprascris automat de înregistrările noi (ștergerea de la "
                            "distanță nu e posibilă)."),
             ui::butonColorat(QStringLiteral("Șterge"), QColor::fromRgba(rosuButon), Qt::white, ui::pictograme::cos()));

    auto* inchide = ui::butonText(QStringLiteral("Închide"));
    inchide->setObjectName(QStringLiteral("inchide"));
    connect(inchide, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant(rezultat_)); });
    a->addWidget(inchide);
    // Last, because it writes to the labels, the time buttons and the action list created above.
    reconstruieste();
}

// Brings the widgets in line with the state. The date shown is the start's; an end that falls
// after midnight appears only as its time.
void FragmentDialogState_::reconstruieste()
{
    const QDate z = _de.date();
    data_->setText(QStringLiteral("Alege intervalul (") + doua(z.day()) + u'.' + doua(z.month()) + u'.'
                   + QString::number(z.year()) + QStringLiteral(") — atinge ora de început și ora de sfârșit:"));
    butonDe_->setText(QStringLiteral("De la\n") + hms(_de));
    butonPana_->setText(QStringLiteral("Până la\n") + hms(_pana));
    const qint64 d = _durata(_de, _pana);
    durata_->setText(textDurata(d));
    const QColor culoare = durataRosie(d) ? QColor::fromRgba(rosuDurata) : ui::kMut();
    durata_->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(culoare)));
    // Exposes the colour decision as a property, so it can be read without parsing the style
    // sheet.
    durata_->setProperty("rosie", durataRosie(d));
    butonDe_->setEnabled(!ocupat_);
    butonPana_->setEnabled(!ocupat_);
    for (QPushButton* b : std::as_const(actiuni_))
        b->setEnabled(!ocupat_);
}

void FragmentDialogState_::alegeDe(QTime ora)
{
    // Keeps the date and replaces the time, with seconds set to zero. Building it in UTC means no
    // daylight saving jump can shift the chosen hour or stretch the added seconds.
    _de = QDateTime(_de.date(), QTime(ora.hour(), ora.minute(), 0), Qt::UTC);
    // Keeps the end after the start. With 10:00 to 10:05, choosing 10:20 as start moves the end to
    // 10:25; choosing 10:02 leaves it at 10:05. A start of 23:58 that pushes the end gives 00:03
    // on the next day.
    if (_pana <= _de)
        _pana = _de.addSecs(300);
    reconstruieste();
}

void FragmentDialogState_::alegePana(QTime ora)
{
    // The end keeps its own date, which may already be the day after the start's: from 00:03 on
    // the next day, choosing 00:10 stays on that next day.
    _pana = QDateTime(_pana.date(), QTime(ora.hour(), ora.minute(), 0), Qt::UTC);
    reconstruieste();
}

QCoro::Task<> FragmentDialogState_::alege(bool inceput)
{
    QPointer<FragmentDialogState_> eu(this);
    // Every argument of an awaited call is a named local: temporaries of a conditional inside a
    // co_await expression are not handled soundly by every compiler.
    const QTime initial = (inceput ? _de : _pana).time();
    const QString titlu = inceput ? QStringLiteral("De la") : QStringLiteral("Până la");
    const std::optional<QTime> ora = co_await ui::alegeOra(this, titlu, initial);
    // Three reasons to drop the choice: the dialog is gone, the picker gave no time, or an action
    // began meanwhile and its interval must not change on screen.
    if (!eu || !ora || ocupat_)
        co_return;
    if (inceput)
        alegeDe(*ora);
    else
        alegePana(*ora);
}

// Runs one action from confirmation to closing. Success closes the dialog with true; an ordinary
// error shows a message and gives the controls back; a limit error opens the list of kept clips
// and repeats the same action if one was released.
QCoro::Task<> FragmentDialogState_::_actiune(QString actiune)
{
    QPointer<FragmentDialogState_> eu(this);
    for (;;) {
        // Inside the loop, so a repeated delete asks for confirmation again.
        if (actiune == QLatin1String("sterge")) {
            const bool da = co_await confirmaStergerea(this);
            if (!eu || !da)
                co_return;
        }
        // Set before the request and shown immediately, which greys out the time and action
        // buttons; the closing button stays usable, hence the check of eu after the wait.
        ocupat_ = true;
        reconstruieste();
        std::optional<QString> gata;
        std::optional<ApiError> eroare;
        const QString camera = camera_ ? camera_->id() : QString();
        try {
            gata = co_await actioneazaFragment(camera, _de, _pana, actiune);
        } catch (const ApiError& e) {
            eroare = e;
        }
        if (!eu)
            co_return;
        if (gata) {
            // Set before closing, so the closing button would also report success from here on.
            rezultat_ = true;
            ui::mesaj(this, *gata, {.durata = 6000});
            ui::Navigator::inchide(this, QVariant(true));
            co_return;
        }
        bool dinNou = false;
        // eroare surely holds a value here: the call either returned a text, handled above, or
        // threw an ApiError. Other exceptions leave the coroutine.
        if (esteLimita(*eroare)) {
            const bool eliberat = co_await arataLimitaSalvari(this, *eroare);
            if (!eu)
                co_return;
            dinNou = eliberat;
        } else {
            ui::mesaj(this, eroare->mesaj, {.eroare = true, .fond = rosuInchis});
        }
        // Controls are enabled again even when a retry follows; the next round sets the flag once
        // more before its request.
        ocupat_ = false;
        reconstruieste();
        if (!dinNou)
            co_return;
    }
}

// Entry point for callers: true once an action has gone through, false when the dialog closes
// without a value. The arguments are copied into the factory, so they remain valid whenever it
// builds the dialog.
QCoro::Task<bool> fragmentDialog(QWidget* context, CameraPtr camera, QString start, CeasCamera ceas)
{
    std::function<QWidget*()> f = [camera, start, ceas] { return new FragmentDialogState_(camera, start, ceas); };
    auto t = ui::arataDialog<bool>(std::move(f), context);
    const std::optional<bool> r = co_await t;
    co_return r.value_or(false);
}

#include "moc_fragment_dialog.cpp"
