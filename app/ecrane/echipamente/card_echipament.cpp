#include "ecrane/echipamente/card_echipament.h"

#include "ecrane/echipamente/pictograme_echipamente.h"
#include "nucleu/echipamente/lista_echipamente.h"
#include "ui/desen.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace le = lista_echipamente;

namespace {

constexpr QRgb kVerde = 0xFF22C55E;
constexpr int kColoanaEticheta = 110;

QFont fontDe(const QWidget* w, qreal marime, int greutate) { return ui::stil(marime, greutate).font(w->font()); }

// The lines of text that wrap in `latime` with this font.
int inaltimeText(const QFont& f, const QString& text, int latime)
{
    return QFontMetrics(f).boundingRect(QRect(0, 0, std::max(1, latime), 100000), Qt::TextWordWrap, text).height();
}

// The fonts of the painted blocks, made once per widget (and again when its font changes).
class Fonturi {
public:
    const QFont& operator()(const QWidget* w, int i, qreal marime, int greutate)
    {
        if (f_.size() <= size_t(i))
            f_.resize(size_t(i) + 1);
        if (!f_[size_t(i)])
            f_[size_t(i)] = fontDe(w, marime, greutate);
        return *f_[size_t(i)];
    }
    void uita() { f_.clear(); }

private:
    std::vector<std::optional<QFont>> f_;
};

// A painted block whose heights are laid out once per width: the list measures and paints
// it many times while it scrolls.
class BlocPictat : public QWidget {
public:
    explicit BlocPictat(QWidget* p) : QWidget(p)
    {
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return asezare(w).back(); }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    // The tops of the parts laid out in width w, then the total height.
    virtual std::vector<int> aseaza(int w) const = 0;
    const std::vector<int>& asezare(int w) const
    {
        if (w != latime_) {
            latime_ = w;
            asezare_ = aseaza(w);
        }
        return asezare_;
    }
    void changeEvent(QEvent* ev) override
    {
        if (ev->type() == QEvent::FontChange || ev->type() == QEvent::StyleChange) {
            fonturi_.uita();
            latime_ = -1;
        }
        QWidget::changeEvent(ev);
    }
    mutable Fonturi fonturi_;

private:
    mutable int latime_ = -1;
    mutable std::vector<int> asezare_;
};

// The header: type icon, name over the type line, and the pill.
class AntetCard : public BlocPictat {
public:
    explicit AntetCard(const Echipament& e, QWidget* p) : BlocPictat(p)
    {
        nume_ = e.nume();
        linie_ = le::linieTip(e);
        online_ = e.online();
        const QString tip = e.tip();
        icon_ = tip == u"NVR" || tip == u"DVR" ? pictograme_echipamente::rack()
            : tip == u"INT"                    ? pictograme_echipamente::sonerie()
                                               : pictograme_echipamente::cameraVideo();
    }

protected:
    std::vector<int> aseaza(int w) const override
    {
        const int lt = latimeText(w);
        const int hn = inaltimeText(fNume(), nume_, lt);
        return {hn, std::max(30, hn + 2 + inaltimeText(fLinie(), linie_, lt))};
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        icon_(p, QRectF(0, 0, 30, 30), ui::kBrand());
        const int lt = latimeText(width());
        const int hn = asezare(width())[0];
        p.setFont(fNume());
        p.setPen(ui::kTxt());
        p.drawText(QRect(42, 0, lt, hn), Qt::TextWordWrap, nume_);
        p.setFont(fLinie());
        p.setPen(ui::kMut());
        p.drawText(QRect(42, hn + 2, lt, height() - hn - 2), Qt::TextWordWrap, linie_);
        const QRect pastila = dreptunghiPastila(width());
        const QColor c = online_ ? QColor::fromRgba(kVerde) : ui::kBrand();
        p.setPen(Qt::NoPen);
        p.setBrush(ui::cuOpacitate(c, 0.15));
        p.drawRoundedRect(pastila, 20, 20);
        p.setFont(fPastila());
        p.setPen(c);
        p.drawText(pastila, Qt::AlignCenter, textPastila());
    }

private:
    const QFont& fNume() const { return fonturi_(this, 0, 17, 800); }
    const QFont& fLinie() const { return fonturi_(this, 1, 13, 400); }
    const QFont& fPastila() const { return fonturi_(this, 2, 12, 700); }
    QString textPastila() const { return online_ ? QStringLiteral("Online") : QStringLiteral("Offline"); }
    QRect dreptunghiPastila(int w) const
    {
        const int lp = QFontMetrics(fPastila()).horizontalAdvance(textPastila()) + 20;
        return QRect(w - lp, 4, lp, 22);
    }
    int latimeText(int w) const { return std::max(40, w - 42 - dreptunghiPastila(w).width() - 8); }

    QString nume_, linie_;
    bool online_;
    ui::Pictograma icon_;
};

// Rows of a label in a 110 px column and a value; a problem line with its warning icon. A row
// may end with a button (a disk's "Formatează"), which the block places beside its value.
class BlocRanduri : public BlocPictat {
public:
    BlocRanduri(QList<le::RandCard> r, QWidget* p) : BlocPictat(p), r_(std::move(r)) {}
    void butonLa(int rand, QPushButton* b)
    {
        b->setParent(this);
        butoane_.insert(rand, b);
    }

protected:
    std::vector<int> aseaza(int w) const override
    {
        std::vector<int> sus {0};
        for (qsizetype i = 0; i < r_.size(); ++i) {
            const le::RandCard& r = r_[i];
            const int h = r.problema ? std::max(16, inaltimeText(fValoareProblema(), r.valoare, w - 24))
                                     : std::max({inaltimeText(fEticheta(), r.eticheta, kColoanaEticheta - 6),
                                                 inaltimeText(fValoare(), r.valoare, latimeValoare(int(i), w)),
                                                 butoane_.contains(int(i)) ? butoane_[int(i)]->sizeHint().height() - 6 : 0});
            sus.push_back(sus.back() + h + 6);
        }
        return sus;
    }
    void resizeEvent(QResizeEvent* ev) override
    {
        BlocPictat::resizeEvent(ev);
        const std::vector<int>& sus = asezare(width());
        for (auto it = butoane_.cbegin(); it != butoane_.cend(); ++it) {
            const QSize m = it.value()->sizeHint();
            const int y = (sus[size_t(it.key())] + sus[size_t(it.key()) + 1] - m.height()) / 2;
            it.value()->setGeometry(width() - m.width(), y, m.width(), m.height());
        }
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const std::vector<int>& sus = asezare(width());
        for (qsizetype i = 0; i < r_.size(); ++i) {
            const le::RandCard& r = r_[i];
            const int y = sus[size_t(i)], h = sus[size_t(i) + 1] - sus[size_t(i)];
            if (r.problema) {
                ui::pictograme::exclamare()(p, QRectF(0, y + 4, 16, 16), ui::kEroare());
                p.setFont(fValoareProblema());
                p.setPen(ui::kEroare());
                p.drawText(QRect(24, y + 3, width() - 24, h - 6), Qt::TextWordWrap, r.valoare);
            } else {
                p.setFont(fEticheta());
                p.setPen(ui::kMut());
                p.drawText(QRect(0, y + 3, kColoanaEticheta - 6, h - 6), Qt::TextWordWrap, r.eticheta);
                p.setFont(fValoare());
                p.setPen(r.eroare ? ui::kEroare() : ui::kTxt());
                p.drawText(QRect(kColoanaEticheta, y + 3, latimeValoare(int(i), width()), h - 6), Qt::TextWordWrap, r.valoare);
            }
        }
    }

private:
    int latimeValoare(int rand, int w) const
    {
        const QPushButton* b = butoane_.value(rand);
        return std::max(20, w - kColoanaEticheta - (b ? b->sizeHint().width() + 4 : 0));
    }
    const QFont& fEticheta() const { return fonturi_(this, 0, 13, 400); }
    const QFont& fValoare() const { return fonturi_(this, 1, 13.5, 600); }
    const QFont& fValoareProblema() const { return fonturi_(this, 2, 13, 600); }
    QList<le::RandCard> r_;
    QHash<int, QPushButton*> butoane_;
};

// A painted icon as a QIcon, made once per icon, colour and size.
QIcon iconMemorat(const char* nume, const ui::Pictograma& p, const QColor& c, int marime)
{
    static QHash<QString, QIcon> memorate;
    const QString cheie = QString::fromLatin1(nume) + c.name(QColor::HexArgb) + QString::number(marime);
    auto it = memorate.constFind(cheie);
    if (it == memorate.cend())
        it = memorate.insert(cheie, ui::iconDin(p, c, marime));
    return *it;
}

// One channel: the round badge with its number, the name over its state, the rename button at
// the right; pressing the row opens the channel's options.
class RandCanal : public QAbstractButton {
public:
    RandCanal(const CanalEchipament& c, QWidget* p) : QAbstractButton(p), c_(c)
    {
        setObjectName(QStringLiteral("canal"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(c.nume);
    }
    QSize sizeHint() const override { return {320, c_.stare.isEmpty() ? 40 : 48}; }
    const CanalEchipament& canal() const { return c_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::cuOpacitate(ui::kTxt(), hasFocus() ? 0.10 : 0.05));
            p.drawRoundedRect(rect(), 8, 8);
        }
        const QRectF badge(4, height() / 2.0 - 13, 26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::cuOpacitate(ui::kBrand(), 0.12));
        p.drawEllipse(badge);
        p.setFont(fontDe(this, 12, 700));
        p.setPen(ui::kBrand());
        p.drawText(badge, Qt::AlignCenter, QString::number(c_.id));
        const int x = 42, lt = width() - x - 36;
        const QFont fn = fontDe(this, 14, 400);
        p.setFont(fn);
        p.setPen(ui::kTxt());
        const QFontMetrics m(fn);
        const int hn = m.height();
        const int sus = c_.stare.isEmpty() ? (height() - hn) / 2 : 5;
        p.drawText(QRect(x, sus, lt, hn), Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(c_.nume, Qt::ElideRight, lt));
        if (!c_.stare.isEmpty()) {
            p.setFont(fontDe(this, 12, 600));
            p.setPen(c_.bun() ? QColor::fromRgba(kVerde) : ui::kEroare());
            p.drawText(QRect(x, sus + hn, lt, height() - sus - hn), Qt::AlignLeft | Qt::AlignTop, c_.stare);
        }
    }
    void enterEvent(QEnterEvent* ev) override { QAbstractButton::enterEvent(ev), update(); }
    void leaveEvent(QEvent* ev) override { QAbstractButton::leaveEvent(ev), update(); }

private:
    CanalEchipament c_;
};

} // namespace

CardEchipament::CardEchipament(EchipamentPtr e, const ActiuniCard* actiuni, bool canaleDeschise, QWidget* parinte)
    : QFrame(parinte), e_(std::move(e)), a_(actiuni)
{
    setObjectName(QStringLiteral("cardEchipament"));
    setProperty("rol", QStringLiteral("card"));
    const Echipament& d = *e_;
    const le::ButoaneCard b = le::butoane(d);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(0);
    l->addWidget(new AntetCard(d, this));
    l->addSpacing(12);

    // The data rows, the disks and the health block in one painted block.
    QList<le::RandCard> randuri = le::randuriDate(d);
    QList<std::pair<int, DiscEchipament>> formatabile;
    for (const DiscEchipament& disc : d.hdd()) {
        const le::StareDisc s = le::stareDisc(disc.stare);
        if (b.formateaza && a_->formateaza)
            formatabile.append({int(randuri.size()), disc});
        randuri.append({QStringLiteral("Disc ") + disc.id, le::valoareDisc(disc), s.eroare});
    }
    if (b.sanatate)
        randuri += le::randuriSanatate(d);
    for (const le::RandCard& r : std::as_const(randuri))
        texte_ << (r.problema ? QStringLiteral("!") : r.eticheta) + u'\t' + r.valoare + (r.eroare ? QStringLiteral("\t!") : QString());
    auto* bloc = new BlocRanduri(randuri, this);
    bloc->setObjectName(QStringLiteral("date"));
    for (const auto& [rand, disc] : std::as_const(formatabile)) {
        QPushButton* f = buton(QStringLiteral("formateaza"), QStringLiteral("Formatează"), "text");
        f->setStyleSheet(QStringLiteral("color: %1;").arg(ui::kEroare().name()));
        connect(f, &QPushButton::clicked, this, [this, disc] { a_->formateaza(e_, disc); });
        bloc->butonLa(rand, f);
    }
    l->addWidget(bloc);
    if (le::areSectiuneCanale(d)) {
        l->addSpacing(6);
        comutator_ = new QPushButton(le::titluCanale(int(d.listaCanale().size())), this);
        comutator_->setObjectName(QStringLiteral("canale"));
        comutator_->setProperty("rol", QStringLiteral("text"));
        comutator_->setCheckable(true);
        comutator_->setCursor(Qt::PointingHandCursor);
        comutator_->setFont(fontDe(this, 14, 700));
        connect(comutator_, &QPushButton::clicked, this, [this](bool deschis) {
            deschideCanale(deschis);
            Q_EMIT canaleComutate(deschis);
        });
        l->addWidget(comutator_, 0, Qt::AlignLeft);
        deschideCanale(canaleDeschise);
    }

    l->addSpacing(10);
    auto* butoane = new QWidget(this);
    auto* flux = new RandFlux(butoane, 8, 4);
    const auto adauga = [&](bool arata, const ActiuniCard::PeEchipament& f, const QString& nume, const QString& text,
                            const char* rol) -> QPushButton* {
        if (!arata || !f)
            return nullptr;
        QPushButton* p = buton(nume, text, rol);
        connect(p, &QPushButton::clicked, this, [this, f] { f(e_); });
        flux->addWidget(p);
        return p;
    };
    adauga(true, a_->configurare, QStringLiteral("configurare"), QStringLiteral("Configurare"), "plin");
    adauga(b.centrala, a_->centrala, QStringLiteral("centrala"), QStringLiteral("Centrală: zone și armare"), "plin");
    if (QPushButton* p = adauga(b.armare, a_->armeaza, QStringLiteral("armare"),
                                d.armat() ? QStringLiteral("Armat") : QStringLiteral("Dezarmat"), "plin")) {
        p->setStyleSheet(QStringLiteral("background: %1; color: white;")
                             .arg(d.armat() ? ui::kBrand().name() : QStringLiteral("#475569")));
        p->setEnabled(!a_->armareInCurs || !a_->armareInCurs(d));
    }
    if (QPushButton* p = adauga(true, a_->evenimente, QStringLiteral("evenimente"), QStringLiteral("Evenimente"), "contur")) {
        p->setIcon(iconMemorat("clopot", ui::pictograme::clopot(), ui::kTxt(), 18));
        p->setEnabled(!a_->sesiune || a_->sesiune());
    }
    adauga(b.setariEvenimente, a_->setariEvenimente, QStringLiteral("setariEvenimente"), QStringLiteral("Setări evenimente"), "contur");
    adauga(b.modPrivat, a_->modPrivat, QStringLiteral("modPrivat"), QStringLiteral("Mod privat"), "contur");
    if (QPushButton* p = adauga(b.redenumeste, a_->redenumeste, QStringLiteral("redenumeste"), QStringLiteral("Redenumește"), "contur"))
        p->setIcon(iconMemorat("editeaza", ui::pictograme::editeaza(), ui::kTxt(), 18));
    adauga(b.partajeaza, a_->partajeaza, QStringLiteral("partajeaza"), QStringLiteral("Partajează"), "contur");
    l->addWidget(butoane);
}

QStringList CardEchipament::texte() const { return texte_; }

QPushButton* CardEchipament::buton(const QString& nume, const QString& text, const char* rol)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(nume);
    b->setProperty("rol", QString::fromLatin1(rol));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void CardEchipament::deschideCanale(bool deschis)
{
    if (!comutator_)
        return;
    comutator_->setChecked(deschis);
    // The chevron points right while closed and down while open.
    const ui::Pictograma sageata = [deschis](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.translate(r.center());
        p.rotate(deschis ? 90 : 0);
        p.translate(-r.center());
        ui::pictograme::chevronDreapta()(p, r, c);
        p.restore();
    };
    comutator_->setIcon(deschis ? iconMemorat("jos", sageata, ui::kMut(), 16) : iconMemorat("dreapta", sageata, ui::kMut(), 16));
    if (deschis && !canale_)
        facCanale();
    if (canale_)
        canale_->setVisible(deschis);
}

void CardEchipament::facCanale()
{
    canale_ = new QWidget(this);
    canale_->setObjectName(QStringLiteral("randuriCanale"));
    auto* l = new QVBoxLayout(canale_);
    l->setContentsMargins(0, 2, 0, 0);
    l->setSpacing(0);
    const bool redenumire = le::butoane(*e_).redenumesteCanal && a_->redenumesteCanal;
    for (const CanalEchipament& c : e_->listaCanale()) {
        auto* r = new RandCanal(c, canale_);
        connect(r, &QAbstractButton::clicked, this, [this, c] {
            if (a_->optiuniCanal)
                a_->optiuniCanal(e_, c);
        });
        if (redenumire) {
            auto* h = new QHBoxLayout(r);
            h->setContentsMargins(0, 0, 4, 0);
            h->addStretch();
            auto* m = new QToolButton(r);
            m->setObjectName(QStringLiteral("modificaCanal"));
            m->setToolTip(QStringLiteral("Modifică"));
            m->setAccessibleName(QStringLiteral("Modifică"));
            m->setAutoRaise(true);
            m->setCursor(Qt::PointingHandCursor);
            m->setIcon(iconMemorat("editeaza", ui::pictograme::editeaza(), ui::kMut(), 20));
            m->setIconSize(QSize(20, 20));
            connect(m, &QToolButton::clicked, this, [this, c] { a_->redenumesteCanal(e_, c); });
            h->addWidget(m, 0, Qt::AlignVCenter);
        }
        l->addWidget(r);
    }
    // The section sits right above the row of buttons.
    auto* col = static_cast<QVBoxLayout*>(layout());
    col->insertWidget(col->indexOf(comutator_) + 1, canale_);
}

#include "moc_card_echipament.cpp"
