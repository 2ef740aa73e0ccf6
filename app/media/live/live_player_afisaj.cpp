// The live player's layers: each is a child widget made once and shown, hidden or moved by
// every re-layout (`_reconstruieste`); the thumbnail is made anew only when its kind changes.
#include "media/live/imagine_miniatura.h"
#include "media/live/live_player.h"
#include "media/live/pictograme_player.h"
#include "media/live/zoom_imagine.h"
#include "nucleu/ceas.h"
#include "ui/incarcare.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include "jucator_video.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QPainter>
#include <QPaintEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor fundal(0xFF07080A);

// White at `alfa`.
QColor alb(qreal alfa)
{
    QColor c(Qt::white);
    c.setAlphaF(alfa);
    return c;
}

// A layer over the whole area whose content sits in its centre, one item under the other.
QWidget* stratCentrat(QWidget* parinte, const char* nume, bool pentruMouse)
{
    auto* w = new QWidget(parinte);
    w->setObjectName(QString::fromLatin1(nume));
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !pentruMouse);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(8);
    l->addStretch(1);
    l->addStretch(1);
    w->hide();
    return w;
}

// Icons sit in the middle; texts take the whole width and wrap, centred.
void adauga(QWidget* strat, QWidget* element)
{
    auto* l = static_cast<QVBoxLayout*>(strat->layout());
    l->insertWidget(l->count() - 1, element, 0, qobject_cast<QLabel*>(element) ? Qt::Alignment() : Qt::AlignHCenter);
}

QLabel* text(const QString& t, bool compact)
{
    QLabel* l = ui::etichetaText(t, ui::stil(compact ? 11 : 13, 500, 0, alb(0.8)), Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

void arata(QWidget* w, bool da)
{
    if (w && w->isVisibleTo(w->parentWidget()) != da)
        w->setVisible(da);
}

} // namespace

class LivePlayer::Straturi : public QObject {
public:
    explicit Straturi(LivePlayer* p) : QObject(p), p_(p)
    {
        const bool c = p->cfg_.compact;
        const int icon = c ? 22 : 40;

        semnPauza = new ui::Icon(pictogramePlayer::pauzaCerc(), alb(0.9), c ? 32 : 56, p);
        semnPauza->setObjectName(QStringLiteral("semnPauza"));
        semnPauza->setAttribute(Qt::WA_TransparentForMouseEvents);
        semnPauza->hide();

        privat = stratCentrat(p, "privat", false);
        adauga(privat, new ui::Icon(pictogramePlayer::ochiTaiat(), alb(0.8), icon));
        textPrivat = text({}, c);
        adauga(privat, textPrivat);

        offline = stratCentrat(p, "offline", false);
        adauga(offline, new ui::Icon(pictogramePlayer::norTaiat(), alb(0.8), icon));
        adauga(offline, text(QStringLiteral("Offline"), c));

        reincearca = stratCentrat(p, "reincearca", true);
        buton = new QToolButton;
        buton->setObjectName(QStringLiteral("butonReincearca"));
        buton->setAccessibleName(QStringLiteral("Reîncearcă"));
        buton->setCursor(Qt::PointingHandCursor);
        buton->setAutoRaise(true);
        buton->setIcon(ui::iconDin(ui::pictograme::reimprospatare(), alb(0.9), icon));
        buton->setIconSize(QSize(icon, icon));
        buton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        QObject::connect(buton, &QToolButton::clicked, p, [p] { p->porneste(); });
        adauga(reincearca, buton);
        textMesaj = text({}, c);
        textMesaj->setObjectName(QStringLiteral("mesaj"));
        adauga(reincearca, textMesaj);

        indisponibil = stratCentrat(p, "indisponibil", false);
        adauga(indisponibil, text(QStringLiteral("Cameră indisponibilă"), c));

        creeazaBanner();

        incarcare = new ui::Incarcare(c ? 18 : 28, alb(0.7), p);
        incarcare->setObjectName(QStringLiteral("incarcare"));
        incarcare->setAttribute(Qt::WA_TransparentForMouseEvents);
        incarcare->hide();
    }

    // The HD banner: a panel over the bottom of the picture, its title in amber, its text and
    // two buttons side by side.
    void creeazaBanner()
    {
        banner = new QFrame(p_);
        banner->setObjectName(QStringLiteral("bannerHd"));
        banner->setStyleSheet(QStringLiteral("#bannerHd { background: rgba(7, 8, 10, 215); border-radius: 14px; }"));
        auto* l = new QVBoxLayout(banner);
        l->setContentsMargins(16, 12, 16, 12);
        l->setSpacing(6);
        QLabel* titlu = ui::etichetaText(QStringLiteral("Internetul nu ține imaginea HD"), ui::stil(15, 700, 0, ui::kAmbra()));
        titlu->setTextFormat(Qt::PlainText);
        l->addWidget(titlu);
        textBanner = ui::etichetaText({}, ui::stil(13, 400, 0, alb(0.85)));
        textBanner->setObjectName(QStringLiteral("textBannerHd"));
        textBanner->setTextFormat(Qt::PlainText);
        textBanner->setWordWrap(true);
        l->addWidget(textBanner);
        auto* rand = new QHBoxLayout;
        rand->setSpacing(10);
        const QString ambra = ui::culoareCss(ui::kAmbra());
        auto* sd = new QPushButton(QStringLiteral("Treci pe SD"));
        sd->setObjectName(QStringLiteral("butonTreciPeSd"));
        sd->setCursor(Qt::PointingHandCursor);
        sd->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #101010; border: none; border-radius: 10px;"
                                         " padding: 8px 14px; font-weight: 600; }").arg(ambra));
        auto* hd = new QPushButton(QStringLiteral("Rămân pe HD"));
        hd->setObjectName(QStringLiteral("butonRamanPeHd"));
        hd->setCursor(Qt::PointingHandCursor);
        hd->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: white; border: 1px solid rgba(255,"
                                         " 255, 255, 150); border-radius: 10px; padding: 8px 14px; font-weight: 600; }"));
        LivePlayer* p = p_;
        QObject::connect(sd, &QPushButton::clicked, p, [p] { p->_bannerTreciPeSd(); });
        QObject::connect(hd, &QPushButton::clicked, p, [p] { p->_bannerRamanPeHd(); });
        rand->addWidget(sd, 1);
        rand->addWidget(hd, 1);
        l->addLayout(rand);
        banner->hide();
    }

    void aseazaBanner(const QRect& r)
    {
        const int latime = std::max(0, std::min(r.width() - 24, 520));
        const int inaltime = std::min(banner->heightForWidth(latime) > 0 ? banner->heightForWidth(latime)
                                                                         : banner->sizeHint().height(),
                                      r.height());
        banner->setGeometry(r.x() + (r.width() - latime) / 2, r.bottom() + 1 - 12 - inaltime, latime, inaltime);
    }

    // The camera's thumbnail, greyed or not, made anew when that changes. Its placeholder is
    // the near-black of the area: over a picture that has not shown a frame yet (its surface
    // is black) it looks like the empty area.
    ImagineMiniatura* miniatura(bool gri)
    {
        const QString id = p_->camera().id();
        if (!mini || miniGri != gri || mini->idCamera() != id) {
            delete mini.data();
            auto* inlocuitor = new QWidget;
            inlocuitor->setAutoFillBackground(true);
            QPalette pal = inlocuitor->palette();
            pal.setColor(QPalette::Window, fundal);
            inlocuitor->setPalette(pal);
            mini = new ImagineMiniatura(id, inlocuitor, gri, p_);
            mini->setObjectName(QStringLiteral("miniatura"));
            mini->setAttribute(Qt::WA_TransparentForMouseEvents);
            miniGri = gri;
            mini->stackUnder(semnPauza);
            mini->setGeometry(p_->rect());
            mini->hide();
        }
        return mini;
    }

    // Lays every layer over the area; the picture at the video's own proportions, centred.
    void aseaza()
    {
        const QRect r = p_->rect();
        for (QWidget* w : {privat, offline, reincearca, indisponibil})
            w->setGeometry(r);
        if (mini)
            mini->setGeometry(r);
        semnPauza->move(r.center() - semnPauza->rect().center());
        if (banner->isVisibleTo(p_))
            aseazaBanner(r);
        incarcare->move(r.center() - incarcare->rect().center());
        QRect tinta = r;
        if (poza) {
            const QSize v = p_->_player ? p_->_player->stare().marime : QSize();
            if (!v.isEmpty()) {
                const QSize s = v.scaled(r.size(), Qt::KeepAspectRatio);
                tinta = QRect(QPoint(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2), s);
            }
            if (poza->geometry() != tinta)
                poza->setGeometry(tinta);
        }
        // A trial's shadow lies exactly under the shown picture, which hides it whole: around a
        // picture of other proportions it would show before it replaces it.
        if (umbra && umbra->geometry() != tinta)
            umbra->setGeometry(tinta);
    }

    LivePlayer* p_;
    ui::Icon* semnPauza;
    QWidget* privat;
    QLabel* textPrivat;
    QWidget* offline;
    QWidget* reincearca;
    QToolButton* buton;
    QLabel* textMesaj;
    QWidget* indisponibil;
    ui::Incarcare* incarcare;
    QPointer<ImagineMiniatura> mini;
    bool miniGri = false;
    // The shown player's picture, or the zoom around it; the same for a trial's shadow.
    QPointer<QWidget> poza, umbra;
    // The HD banner.
    QWidget* banner;
    QLabel* textBanner;
};

void LivePlayer::_creeazaStraturi() { straturi_ = new Straturi(this); }

// A controller's picture in the area (inside the zoom when the player has one), shown.
QWidget* LivePlayer::_pozaPentru(platforma::JucatorVideo* j)
{
    QWidget* imagine = j->imagine();
    if (!imagine)
        return nullptr;
    QWidget* poza = imagine;
    if (cfg_.zoomabil) {
        auto* z = new ZoomImagine(j, this);
        z->setObjectName(QStringLiteral("zoom"));
        // The zoom goes with the player's picture.
        connect(imagine, &QObject::destroyed, z, &QObject::deleteLater);
        poza = z;
    } else {
        imagine->setParent(this);
    }
    imagine->setObjectName(QStringLiteral("video"));
    return poza;
}

// The player's picture goes into the area at once, under every other layer, so that it gets
// its drawing surface before the stream opens; the thumbnail covers it until the first frame.
void LivePlayer::_pregatestePoza(platforma::JucatorVideo* j)
{
    Straturi& s = *straturi_;
    QWidget* poza = _pozaPentru(j);
    if (!poza)
        return;
    s.poza = poza;
    poza->lower();
    s.aseaza();
    poza->show();
    j->imagine()->show();
}

// The shadow's picture is drawn from its first frame on, under the shown picture and in its
// place, so that at the switch it is already on screen with a frame of its own: the switch
// only raises it.
void LivePlayer::_pregatesteUmbra(platforma::JucatorVideo* u)
{
    Straturi& s = *straturi_;
    QWidget* poza = _pozaPentru(u);
    if (!poza)
        return;
    poza->setObjectName(poza->objectName() + QStringLiteral("Umbra"));
    u->imagine()->setObjectName(QStringLiteral("videoUmbra"));
    s.umbra = poza;
    s.aseaza();
    if (s.poza)
        poza->stackUnder(s.poza);
    else
        poza->lower();
    poza->show();
    u->imagine()->show();
}

void LivePlayer::_arataUmbra(platforma::JucatorVideo* u)
{
    Straturi& s = *straturi_;
    QWidget* poza = s.umbra ? s.umbra.data() : u->imagine();
    s.umbra.clear();
    if (!poza)
        return;
    poza->setObjectName(cfg_.zoomabil ? QStringLiteral("zoom") : QStringLiteral("video"));
    u->imagine()->setObjectName(QStringLiteral("video"));
    // Just over the old picture (which goes with its controller right after), under every layer.
    if (s.poza) {
        poza->stackUnder(s.poza);
        s.poza->stackUnder(poza);
        s.poza->hide();
    }
    s.poza = poza;
    s.aseaza();
    poza->show();
}

void LivePlayer::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), fundal);
}

void LivePlayer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    straturi_->aseaza();
}

LivePlayer::Situatie LivePlayer::situatie() const
{
    if (camera().privat())
        return Situatie::Privat;
    if (!_player && _opritAcum())
        return Situatie::Oprit;
    if (!camera().online())
        return Situatie::Offline;
    if (_seIncarca)
        return Situatie::Conectare;
    const bool gata = _player && _player->stare().initializat;
    if (!gata)
        return Situatie::Esuat;
    if (!_cadruVazut)
        return Situatie::AsteaptaCadru;
    const bool lung = _bufferDe && _bufferDe->msecsTo(ceas().acum()) > pragSpinnerMs;
    return lung ? Situatie::Bufferizeaza : Situatie::Reda;
}

void LivePlayer::_reconstruieste()
{
    if (dispus_)
        return;
    ++reconstruiri_;
    Straturi& s = *straturi_;
    const bool compact = cfg_.compact;

    // 1. Privacy.
    const bool privat = camera().privat();
    s.textPrivat->setText(compact ? QStringLiteral("Privat")
                                  : QStringLiteral("Mod privat: camera nu se vede și nu înregistrează"));
    // 2. Stopped.
    const bool oprit = !privat && !_player && _opritAcum();
    // 3. Otherwise the stacked layers.
    const bool stivuit = !privat && !oprit;
    const platforma::StareVideo stare = _player ? _player->stare() : platforma::StareVideo();
    const bool gata = stivuit && _player && stare.initializat;
    if (gata && stare.pozitieMs > 0) {
        _cadruVazut = true;
        _raporteazaCadru(stare);
    }
    // Buffering: the spinner shows once it has lasted over 1.5 s; until then a re-layout is
    // due just after that moment.
    const QDateTime acum = ceas().acum();
    if (gata && stare.bufferizeaza) {
        if (!_bufferDe)
            _bufferDe = acum;
    } else {
        _bufferDe.reset();
    }
    const bool bufferLung = _bufferDe && _bufferDe->msecsTo(acum) > pragSpinnerMs;
    if (_bufferDe && !bufferLung && !reconstruireProgramata_) {
        reconstruireProgramata_ = ceas().porneste(std::chrono::milliseconds(pragSpinnerMs + 100), [this] {
            auto t = std::move(reconstruireProgramata_);
            _reconstruieste();
        });
    }

    const bool arataPoza = gata && _cadruVazut;
    const bool offline = stivuit && !camera().online() && !gata;
    const bool nimic = stivuit && !offline && !gata && !_seIncarca;
    const bool areHls = !camera().hls().isEmpty() && QUrl(camera().hls()).scheme().startsWith(u"http", Qt::CaseInsensitive);
    const bool spinner = stivuit && (_seIncarca || (gata && (bufferLung || !_cadruVazut)));

    // The thumbnail while stopped (not greyed), and under the picture until its first frame.
    if (!privat && (oprit || !arataPoza))
        arata(s.miniatura(!oprit && !camera().online()), true);
    else
        arata(s.mini, false);
    arata(s.privat, privat);
    arata(s.semnPauza, oprit);
    // The HD banner, over the picture, under the notices.
    const bool banner = stivuit && _bannerHd && !compact && cfg_.calitate == Calitate::Hd;
    if (banner)
        s.textBanner->setText(QStringLiteral("Imaginea s-a oprit de ") + QString::number(_blocaje.size())
                              + QStringLiteral(" ori în ultimul minut. Pe SD merge fără întreruperi, dar e mai puțin clară."));
    arata(s.banner, banner);
    arata(s.offline, offline);
    arata(s.reincearca, nimic && areHls);
    s.textMesaj->setText(_mesaj.value_or(QString()));
    arata(s.textMesaj, _mesaj.has_value() && !compact);
    arata(s.indisponibil, nimic && !areHls);
    arata(s.incarcare, spinner);
    if (s.poza)
        arata(s.poza, stivuit);
    s.aseaza();
}
