/*
 * Builds a settings page for one camera from what the camera allows, then starts two independent
 * reads, one for the recording state and one for the image settings. The answers land in rec_ and
 * img_, and the widgets are redrawn from those fields and from the shared camera, not from the
 * click that started a change. An image change goes into img_ first and then to a delayed saver,
 * while private mode and recording each send their own request under the common busy flag ocupat_.
 * Code that continues after a wait has to make sure the page still exists before it touches a
 * member.
 */
#include "ecrane/echipamente/setari_camera_screen.h"

#include "ecrane/echipamente/comanda_echipament.h"
#include "ecrane/echipamente/copiaza_pe_camere.h"
#include "ecrane/echipamente/meniu_echip.h"
#include "ecrane/echipamente/pictograme_echipamente.h"
#include "media/live/pictograme_player.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/echipamente/inregistrare_camera.h"
#include "nucleu/echipamente/reglaj_imagine.h"
#include "nucleu/echipamente/salvare_comanda.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>
#include <exception>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

// The permission names asked of Camera::can. Each one shows its own switch, and either one also
// unlocks the image controls through _poate.
const QString kPrivat = QStringLiteral("privat_comanda");
const QString kRec = QStringLiteral("rec_comanda");

// The keys of the sliders, in their order, with their labels.
const QList<std::pair<QString, QString>>& cursoare()
{
    // Each key serves twice: as the field read from and written to img_, and as the end of the
    // object names "cursor_<key>" and "numar_<key>" by which the widgets are found again.
    static const QList<std::pair<QString, QString>> l {{QStringLiteral("luminozitate"), QStringLiteral("Luminozitate")},
                                                        {QStringLiteral("contrast"), QStringLiteral("Contrast")},
                                                        {QStringLiteral("saturatie"), QStringLiteral("Saturație")}};
    return l;
}
// The day/night chips, in their order: the value sent and its label.
const QList<std::pair<QString, QString>>& moduriZiNoapte()
{
    // The first string is compared with the "zi_noapte" field and written into it unchanged. It
    // also ends the chip's object name, from which _schimbaImg reads it back.
    static const QList<std::pair<QString, QString>> l {{QStringLiteral("auto"), QStringLiteral("Automat")},
                                                        {QStringLiteral("day"), QStringLiteral("Zi (color)")},
                                                        {QStringLiteral("night"), QStringLiteral("Noapte (IR)")}};
    return l;
}

// Given to the saver as its success text and compared again in arataStarea to pick the success
// colour, so both places must use this one constant.
const QString textSalvat = QStringLiteral("salvat pe cameră");

// A filled dot: the camera records.
ui::Pictograma punctRec()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        // The painter belongs to the caller: save and restore keep the pen, brush and hint set
        // here from leaking into what it draws next.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Half the width, centred: in a 22 by 22 box at the origin the dot is 11 wide and starts
        // at 5.5, 5.5.
        const qreal d = r.width() * 0.5;
        p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
        p.restore();
    };
}

// The wrapping makes the label's height depend on its width, which is why the rows built from it
// need ButonAsezat.
QLabel* eticheta(const QString& text, const ui::StilText& stil, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(nume);
    l->setWordWrap(true);
    return l;
}

// A button laid out by its own layout: as tall as its two lines of text need.
class ButonAsezat : public QPushButton {
public:
    // QPushButton would size itself from its own text and icon, which stay empty here, so the size
    // comes from the layout inside. That layout must be installed before a hint is asked for. The
    // minimum size still counts as a floor.
    QSize sizeHint() const override { return layout()->totalSizeHint().expandedTo(minimumSize()); }
    QSize minimumSizeHint() const override { return layout()->totalMinimumSize().expandedTo(minimumSize()); }
    bool hasHeightForWidth() const override { return true; }
    // A narrow row wraps its subtitle and grows with it. With the minimum of 58 set by
    // randDeschide, a layout that needs 50 still gives 58, and one that needs 74 gives 74.
    int heightForWidth(int w) const override { return std::max(minimumHeight(), layout()->totalHeightForWidth(w)); }
};

// A row that opens something: its title, a muted line under it, a chevron at the right.
QPushButton* randDeschide(const QString& nume, const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu)
{
    auto* b = new ButonAsezat;
    // sizePolicy() returns a copy, so the changed flag takes effect only once the policy is set
    // back.
    QSizePolicy sp = b->sizePolicy();
    sp.setHeightForWidth(true);
    b->setSizePolicy(sp);
    b->setObjectName(nume);
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    // The button has no text of its own, so assistive tools get the title and the subtitle from
    // these two properties.
    b->setAccessibleName(titlu);
    b->setAccessibleDescription(subtitlu);
    b->setMinimumHeight(58);
    auto* i = new ui::Icon(icon, ui::kMut(), 22);
    // The icons and labels lie over the button. Letting the mouse through them makes the row act
    // as a single target.
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* t = eticheta(titlu, ui::stil(15, 600, 0, ui::kTxt()), QStringLiteral("titlu"));
    // The camera's change handler in the constructor finds this label by the name "subtitlu" to
    // show a new camera name, so the two must change together.
    QLabel* s = eticheta(subtitlu, ui::stil(12.5, 400, 0, ui::kMut()), QStringLiteral("subtitlu"));
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(t);
    texte->addWidget(s);
    auto* chevron = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(12, 8, 10, 8);
    l->setSpacing(14);
    l->addWidget(i, 0, Qt::AlignVCenter);
    l->addLayout(texte, 1);
    l->addWidget(chevron, 0, Qt::AlignVCenter);
    return b;
}

// The gap between two cards of the column.
QWidget* spatiu(int inaltime = 12)
{
    auto* w = new QWidget;
    w->setFixedHeight(inaltime);
    return w;
}

QFrame* card(const QString& nume)
{
    auto* c = new QFrame;
    c->setObjectName(nume);
    c->setProperty("rol", QStringLiteral("card"));
    return c;
}

} // namespace

// The base class is initialised first, so the title reads the parameter while it still holds the
// camera; only afterwards is it moved into camera_.
SetariCameraScreen::SetariCameraScreen(std::shared_ptr<Camera> camera, Ceas& ceas, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Setări · ") + (camera ? camera->nume() : QString()), {}, parinte)
    , camera_(std::move(camera))
    , ceas_(ceas)
{
    // Every way back answers whether private mode was changed.
    setProperty(ui::Navigator::proprietateRezultat, QVariant(false));
    // Without a camera the page keeps only its title: the widget pointers stay null and no read
    // starts.
    if (!camera_)
        return;
    // An empty device identifier means the camera sits on no device, which leaves out both the
    // detection card and the row for the device's settings.
    const bool peEchipament = !camera_->echipament().isEmpty();

    if (peEchipament) {
        QFrame* detectie = card(QStringLiteral("detectie"));
        auto* dl = new QVBoxLayout(detectie);
        dl->setContentsMargins(16, 14, 16, 14);
        dl->setSpacing(8);
        dl->addWidget(eticheta(QStringLiteral("Detecție"), ui::tSectiune(), QStringLiteral("titluDetectie")));
        dl->addWidget(eticheta(QStringLiteral("Zonele de detecție și regulile pe tipuri de evenimente le reglează echipa "
                                              "Ostrel, la cerere."),
                               ui::stil(13.5, 400, 0, ui::kMut()), QStringLiteral("textDetectie")));
        QPushButton *cere = ui::butonRol(QStringLiteral("Cere o reglare"),
                                         QStringLiteral("cereReglare"),
                                         QStringLiteral("contur"));
        cere->setIcon(ui::iconDin(pictograme_echipamente::telefon(), ui::kTxt(), 18));
        connect(cere, &QPushButton::clicked, this, &SetariCameraScreen::cereReglare);
        dl->addWidget(cere, 0, Qt::AlignLeft);
        adauga(detectie);
        adauga(spatiu());
    }

    // The rows are gathered first so that a camera that allows none of them gets no empty card.
    QList<QWidget*> randuri;
    if (peEchipament) {
        const QString echip = camera_->numeEchipament();
        QPushButton* r = randDeschide(QStringLiteral("setariEchipament"), pictograme_echipamente::reglaj(),
                                      QStringLiteral("Setările echipamentului"),
                                      echip.isEmpty() ? QStringLiteral("NVR / DVR / cameră") : echip);
        connect(r, &QPushButton::clicked, this, &SetariCameraScreen::deschideEchipamentul);
        randuri << r;
    }
    if (camera_->can(QStringLiteral("redenumire"))) {
        nume_ = randDeschide(QStringLiteral("numeCamera"), ui::pictograme::editeaza(), QStringLiteral("Nume cameră"),
                             camera_->nume());
        // A slot can't wait for a coroutine, so the task is handed to neasteptat and the click
        // returns at once.
        connect(nume_, &QPushButton::clicked, this, [this] { neasteptat(redenumeste()); });
        randuri << nume_;
    }
    if (camera_->can(kPrivat)) {
        privat_ = new ui::RandComutator(pictogramePlayer::ochi(), QStringLiteral("Mod privat"), QString(), camera_->privat());
        privat_->setObjectName(QStringLiteral("modPrivat"));
        connect(privat_, &ui::RandComutator::comutat, this, [this](bool on) { neasteptat(_privat(on)); });
        randuri << privat_;
    }
    if (camera_->can(kRec)) {
        // The "on" given here is only a starting look: actualizeaza keeps the switch disabled
        // until rec_ holds a state that was read.
        inreg_ = new ui::RandComutator(punctRec(), QStringLiteral("Înregistrare"), QString(), true);
        inreg_->setObjectName(QStringLiteral("inregistrare"));
        connect(inreg_, &ui::RandComutator::comutat, this, [this](bool on) { neasteptat(_inregistrare(on)); });
        randuri << inreg_;
        QPushButton* r = randDeschide(QStringLiteral("programInregistrare"), ui::pictograme::calendar(),
                                      QStringLiteral("Program de înregistrare"),
                                      QStringLiteral("Continuu, doar la evenimente sau oprit, pe zile și ore"));
        connect(r, &QPushButton::clicked, this, &SetariCameraScreen::deschideProgramul);
        randuri << r;
    }
    if (!randuri.isEmpty()) {
        adauga(ui::cardRanduri(randuri, QStringLiteral("randuri")));
        adauga(spatiu(16));
    }

    adauga(eticheta(QStringLiteral("IMAGINE"), ui::stil(12, 700, 1.2, ui::kMut()), QStringLiteral("titluImagine")));
    adauga(spatiu(6));
    QFrame* imagine = card(QStringLiteral("imagine"));
    // The layout is kept because construiesteImaginea empties and refills this same card each time
    // the settings arrive or fail to.
    cardImagine_ = new QVBoxLayout(imagine);
    cardImagine_->setContentsMargins(16, 12, 16, 14);
    cardImagine_->setSpacing(8);
    adauga(imagine);

    // The saver exists only for a camera that takes commands. _schimbaImg, stareSalvare and the
    // destructor all accept its absence.
    if (_poate()) {
        salvare_ = new SalvareComanda(camera_->echipament(), camera_->canal(), QStringLiteral("img_salveaza"), textSalvat,
                                      QStringLiteral("Camera n-a confirmat."), ceas_, this);
        connect(&salvare_->stare(), &NotificatorValoare::schimbat, this, &SetariCameraScreen::arataStarea);
        connect(salvare_, &SalvareComanda::eroare, this, [this](const QString& text) { ui::mesaj(this, text, {.eroare = true}); });
    }

    // The camera is shared and can outlive the page. Passing this as the context ends the
    // connection with the page, so the handler never runs on a destroyed one.
    connect(camera_.get(), &Camera::schimbat, this, [this] {
        titlu()->setText(QStringLiteral("Setări · ") + camera_->nume());
        if (nume_)
            nume_->findChild<QLabel*>(QStringLiteral("subtitlu"))->setText(camera_->nume());
        actualizeaza();
    });
    // With img_ still empty this draws the loading sign. The widgets must be in place before the
    // reads below, because a QCoro task starts running as soon as it is called.
    construiesteImaginea();
    actualizeaza();
    neasteptat(_citesteRec());
    neasteptat(_citesteImg());
}

// The saver is also a child of the page, but the parent's cleanup would delete it only after this
// class's fields are gone, with its signals still connected. Deleting it here keeps the fields
// alive meanwhile, and a null pointer does no harm.
SetariCameraScreen::~SetariCameraScreen()
{
    // The saver sends what it still owes when it goes; it holds nothing of the page.
    delete salvare_;
}

// Either permission is enough, so a camera with "rec_comanda" alone can still have its image
// adjusted.
bool SetariCameraScreen::_poate() const { return camera_ && (camera_->can(kPrivat) || camera_->can(kRec)); }

QString SetariCameraScreen::stareSalvare() const { return salvare_ ? salvare_->stare().valoare() : QString(); }

// The result is kept twice: the field serves inchide, the property serves the navigator's own ways
// of closing. Setting both here keeps them equal.
void SetariCameraScreen::seteazaSchimbat(bool v)
{
    privatSchimbat_ = v;
    setProperty(ui::Navigator::proprietateRezultat, QVariant(v));
}

void SetariCameraScreen::inchide() { ui::Navigator::inchide(this, QVariant(privatSchimbat_)); }

// Redraws the switches from the camera, rec_ and ocupat_. Since it ignores what the user just
// pressed, calling it after a refused or failed command also puts the switch back.
void SetariCameraScreen::actualizeaza()
{
    if (!camera_)
        return;
    const bool privat = camera_->privat();
    if (privat_) {
        privat_->seteazaPornit(privat);
        privat_->seteazaSubtitlu(privat ? QStringLiteral("Camera nu se vede, nu trimite evenimente și nu înregistrează.")
                                        : QStringLiteral("Când ești acasă: camera nu se vede și nu înregistrează."));
        privat_->seteazaIcon(privat ? pictogramePlayer::ochiTaiat() : pictogramePlayer::ochi());
        privat_->seteazaCulori(ui::kTxt(), privat ? ui::kBrand() : ui::kMut());
        privat_->setEnabled(!ocupat_);
    }
    if (inreg_) {
        // An unread state is drawn as on, but with the reading text as its subtitle and the switch
        // disabled below, so it can't be acted on.
        inreg_->seteazaPornit(rec_.value_or(true));
        inreg_->seteazaSubtitlu(!rec_ ? QStringLiteral("Se citește starea…") : *rec_ ? QStringLiteral("Pornită") : QStringLiteral("Oprită"));
        // True only for a state that was read and is off; an unread state keeps the recording icon
        // and colour.
        const bool oprita = rec_ && !*rec_;
        inreg_->seteazaIcon(oprita ? pictograme_echipamente::cameraTaiata() : punctRec());
        inreg_->seteazaCulori(ui::kTxt(), oprita ? ui::kMut() : ui::kBrand());
        // Needs an idle page, a known state and private mode off. _inregistrare tests the same
        // three conditions again before it sends anything.
        inreg_->setEnabled(!ocupat_ && rec_.has_value() && !privat);
    }
    if (copiaza_)
        copiaza_->setEnabled(!ocupat_);
}

// The saver can report while the card shows no status line, for example before the settings are
// read, hence the null test.
void SetariCameraScreen::arataStarea()
{
    if (!stare_)
        return;
    const QString s = stareSalvare();
    stare_->setText(s.isEmpty() ? QStringLiteral("Modificările se salvează singure pe cameră.") : s);
    ui::stil(12.5, 400, 0, s == textSalvat ? ui::kSucces() : ui::kMut()).aplica(stare_);
}

// Builds one slider row from img_, which must already hold a value; construiesteImaginea returns
// before reaching this when it doesn't.
QWidget* SetariCameraScreen::_cursor(const QString& cheie, const QString& text)
{
    const double valoare = img_->value(cheie).toDouble();
    auto* rand = new QWidget;
    rand->setObjectName(QStringLiteral("rand_") + cheie);
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    QLabel* e = ui::etichetaText(text, ui::stil(14, 500, 0, ui::kTxt()));
    e->setFixedWidth(100);
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(QStringLiteral("cursor_") + cheie);
    s->setAccessibleName(text);
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(10);
    // Rounded first, then held within the slider's range: 62.5 becomes 63, and 104 becomes 100.
    s->setValue(qBound(0, int(std::lround(valoare)), 100));
    s->setToolTip(QString::number(std::lround(valoare)));
    s->setCursor(Qt::PointingHandCursor);
    s->setEnabled(_poate());
    // The handle is 18 px on a 4 px groove, so a margin of -7 on each side centres it: (18 - 4) /
    // 2 = 7. A radius of 9, half its size, makes it round.
    s->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
                                    "QSlider::sub-page:horizontal { background: %2; border-radius: 2px; }"
                                    "QSlider::handle:horizontal { background: %2; width: 18px; height: 18px;"
                                    " margin: -7px 0; border-radius: 9px; }"
                                    "QSlider::sub-page:horizontal:disabled, QSlider::handle:horizontal:disabled { background: %3; }"
                                    "QSlider:focus { border: 1px dashed %2; }")
                         .arg(ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kBrand()), ui::culoareCss(ui::kMut())));
    QLabel* n = ui::etichetaText(QString::number(std::lround(valoare)), ui::stil(14, 600, 0, ui::kTxt()),
                                 Qt::AlignRight | Qt::AlignVCenter);
    // _schimbaImg drops the first six characters of this name to get the key back, so the length
    // of the prefix matters there.
    n->setObjectName(QStringLiteral("numar_") + cheie);
    n->setFixedWidth(34);
    // Connected after setValue, so filling in the value that was read doesn't count as a change
    // and triggers no save.
    if (_poate())
        connect(s, &QSlider::valueChanged, this, [this, cheie](int v) { _schimbaImg(QJsonObject {{cheie, v}}); });
    l->addWidget(e);
    l->addWidget(s, 1);
    l->addWidget(n);
    cursoare_ << s;
    numere_ << n;
    return rand;
}

// Rebuilds the image card from scratch with one of three contents: the loading sign, the error
// text, or the controls. It can run again at any time, because it first drops everything the
// previous run made.
void SetariCameraScreen::construiesteImaginea()
{
    // takeAt hands over the layout item, which must be deleted here, but not the widget in it. The
    // widget goes through deleteLater, so it isn't destroyed while one of its own signals is still
    // being handled.
    while (QLayoutItem* it = cardImagine_->takeAt(0)) {
        if (QWidget* w = it->widget())
            w->deleteLater();
        delete it;
    }
    // The old widgets live on until the event loop deletes them. Forgetting the pointers now keeps
    // the lookups and arataStarea from reaching them.
    cursoare_.clear();
    numere_.clear();
    chipuri_.clear();
    stare_ = nullptr;
    copiaza_ = nullptr;
    // The error shows only while there are no settings at all: if a later read fails, the controls
    // already filled from img_ stay.
    if (!img_) {
        if (eroareImg_) {
            QLabel* e = eticheta(*eroareImg_, ui::stil(13.5, 400, 0, ui::kMut()), QStringLiteral("eroareImagine"));
            // The message comes from outside the page, so it is shown literally instead of being
            // taken for rich text.
            e->setTextFormat(Qt::PlainText);
            cardImagine_->addWidget(e);
        } else {
            auto* s = new ui::Incarcare(34);
            s->setObjectName(QStringLiteral("incarcare"));
            cardImagine_->addWidget(s, 0, Qt::AlignHCenter);
        }
        return;
    }
    // A slider appears only for a key that holds a number; one that is missing, null or text gets
    // no row.
    for (const auto& [cheie, text] : cursoare())
        if (img_->value(cheie).isDouble())
            cardImagine_->addWidget(_cursor(cheie, text));
    const QJsonValue zn = img_->value(QLatin1String("zi_noapte"));
    if (!zn.isUndefined() && !zn.isNull()) {
        auto* rand = new QHBoxLayout;
        rand->setSpacing(6);
        rand->addWidget(ui::etichetaText(QStringLiteral("Zi / noapte:  "), ui::stil(14, 500, 0, ui::kTxt())));
        for (const auto& [valoare, text] : moduriZiNoapte()) {
          QPushButton *c = ui::butonRol(text, QStringLiteral("chip_") + valoare,
                                        QStringLiteral("chip"));
          c->setCheckable(true);
          // A value outside the three known ones matches no chip and leaves them all unchecked.
          c->setChecked(zn == QJsonValue(valoare));
          c->setEnabled(_poate());
          // A click flips a checkable button before this runs, so pressing the chosen chip would
          // uncheck it. _schimbaImg then sets every chip again from img_, which restores the mark.
          connect(c, &QPushButton::clicked, this, [this, v = valoare] {
            _schimbaImg(QJsonObject{{QStringLiteral("zi_noapte"), v}});
          });
          chipuri_ << c;
          rand->addWidget(c);
        }
        rand->addStretch();
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("ziNoapte"));
        w->setLayout(rand);
        rand->setContentsMargins(0, 4, 0, 0);
        cardImagine_->addWidget(w);
    }
    if (_poate()) {
        stare_ = new QLabel;
        stare_->setObjectName(QStringLiteral("stareSalvare"));
        cardImagine_->addWidget(stare_);
        // The label is new after each rebuild, so it is filled at once with the saver's present
        // state instead of waiting for its next signal.
        arataStarea();
        copiaza_ = ui::butonRol(QStringLiteral("Copiază pe alte camere"),
                                QStringLiteral("copiazaPeCamere"),
                                QStringLiteral("contur"));
        copiaza_->setIcon(ui::iconDin(ui::pictograme::transfer(), ui::kTxt(), 18));
        // The settings can arrive while a switch command is running, so the new button must start
        // with the present busy state.
        copiaza_->setEnabled(!ocupat_);
        connect(copiaza_, &QPushButton::clicked, this, [this] { neasteptat(copiazaImaginea()); });
        cardImagine_->addWidget(copiaza_, 0, Qt::AlignLeft);
    }
}

// Returns null for a key without a slider, and for every key until the settings are read, so
// callers must test the result.
QSlider* SetariCameraScreen::cursor(const QString& cheie) const
{
    for (QSlider* s : cursoare_)
        if (s->objectName() == QStringLiteral("cursor_") + cheie)
            return s;
    return nullptr;
}

QLabel* SetariCameraScreen::numarCursor(const QString& cheie) const
{
    for (QLabel* n : numere_)
        if (n->objectName() == QStringLiteral("numar_") + cheie)
            return n;
    return nullptr;
}

// Matches the value sent, not the label: chip("night") finds the button named "chip_night".
QPushButton* SetariCameraScreen::chip(const QString& valoare) const
{
    for (QPushButton* c : chipuri_)
        if (c->objectName() == QStringLiteral("chip_") + valoare)
            return c;
    return nullptr;
}

// Applies a change to img_ before anything else, then refreshes the numbers, tooltips and chips
// from it, so what is shown and what is saved have one source. Slider positions are left alone,
// since setting one could call back into this method.
void SetariCameraScreen::_schimbaImg(const QJsonObject& schimbare)
{
    if (!img_ || !salvare_)
        return;
    for (auto it = schimbare.begin(); it != schimbare.end(); ++it)
        img_->insert(it.key(), it.value());
    for (QLabel* n : std::as_const(numere_)) {
        // Skips the six characters of "numar_": "numar_contrast" gives "contrast".
        const QString cheie = n->objectName().mid(6);
        const long v = std::lround(img_->value(cheie).toDouble());
        n->setText(QString::number(v));
        if (QSlider* s = cursor(cheie))
            s->setToolTip(QString::number(v));
    }
    const QJsonValue zn = img_->value(QLatin1String("zi_noapte"));
    for (QPushButton* c : std::as_const(chipuri_))
        c->setChecked(zn == QJsonValue(c->objectName().mid(5)));
    // The saver receives settings built from all of img_, not just the changed key. Moving
    // brightness and then contrast within the delay therefore still saves both.
    salvare_->modificat({{QStringLiteral("cfg"), reglaj_imagine::deSalvat(*img_)}});
}

QCoro::Task<void> SetariCameraScreen::_citesteRec()
{
    // This copy keeps the camera alive in the coroutine's frame, whatever happens to the page
    // during the wait.
    const std::shared_ptr<Camera> camera = camera_;
    try {
        auto cerere = raspunsActual(this, generatieRec_, inregistrare_camera::citeste(camera->echipament(), camera->canal()));
        const std::optional<bool> r = co_await cerere;
        // An empty result means the answer no longer concerns this page, so the coroutine leaves
        // without touching a member.
        if (!r)
            co_return;
        rec_ = *r;
        actualizeaza();
        Q_EMIT citit();
    } catch (const ApiError& e) {
        // Told to the log only; the switch waits for a later read.
        Raport::eroare(e.mesaj, QString(), QString::fromUtf8("setări cameră: starea înregistrării"));
    } catch (const std::exception& e) {
        Raport::eroare(QString::fromUtf8(e.what()), QString(), QString::fromUtf8("setări cameră: starea înregistrării"));
    } catch (...) {
        Raport::eroare(QString::fromUtf8("eroare necunoscută"), QString(), QString::fromUtf8("setări cameră: starea înregistrării"));
    }
}

// An API failure is kept as text for the card instead of being logged, as the recording read does.
// Success and such a failure both end in the same rebuild and signal.
QCoro::Task<void> SetariCameraScreen::_citesteImg()
{
    const std::shared_ptr<Camera> camera = camera_;
    try {
        auto cerere = raspunsActual(this, generatieImg_, reglaj_imagine::citeste(camera->echipament(), camera->canal()));
        const std::optional<QJsonObject> r = co_await cerere;
        if (!r)
            co_return;
        img_ = *r;
        eroareImg_.reset();
    } catch (const ApiError& e) {
        eroareImg_ = e.mesaj;
    }
    construiesteImaginea();
    Q_EMIT citit();
}

// The texts are taken by value because the coroutine's frame must own them past the first wait.
// False covers both a refusal and a page that has gone, so a caller that returns on false needs no
// check of its own.
QCoro::Task<bool> SetariCameraScreen::intreaba(QString titlu, QString text, QString buton)
{
    QPointer<SetariCameraScreen> eu(this);
    auto intrebare = ui::confirma(this, titlu, text, buton, QString::fromUtf8("Renunță"));
    const bool da = co_await intrebare;
    if (!eu)
        co_return false;
    // A refusal puts the switch back.
    if (!da)
        actualizeaza();
    co_return da;
}

void SetariCameraScreen::arataRaspunsul(const QJsonObject& raspuns)
{
    const QString m = json::text(raspuns.value(QLatin1String("mesaj")));
    ui::mesaj(this, m.isEmpty() ? textComandaGata : m);
}

// Switches recording after the answer, not before: rec_ changes only once the request is accepted,
// so after a failure the final redraw shows the old state again.
QCoro::Task<void> SetariCameraScreen::_inregistrare(bool on)
{
    QPointer<SetariCameraScreen> eu(this);
    const std::shared_ptr<Camera> camera = camera_;
    if (ocupat_ || !rec_ || camera->privat()) {
        actualizeaza();
        co_return;
    }
    // Only stopping asks first; starting goes straight to the request.
    if (!on) {
        auto intrebare = intreaba(QString::fromUtf8("Oprești înregistrarea?"),
                                  QString::fromUtf8("Înregistratorul nu mai salvează nimic de pe această cameră până o "
                                                    "pornești din nou. Live-ul merge în continuare."),
                                  QString::fromUtf8("Oprește"));
        if (!co_await intrebare)
            co_return;
    }
    // Set before the request is sent: the redraw then disables both switches and the copy button
    // until the answer comes.
    ocupat_ = true;
    actualizeaza();
    try {
        auto cerere = inregistrare_camera::comuta(camera->echipament(), camera->canal(), on);
        const QJsonObject raspuns = co_await cerere;
        if (!eu)
            co_return;
        rec_ = on;
        arataRaspunsul(raspuns);
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Reached after success and after an API error alike, with the page already checked on both
    // paths, so the controls don't stay locked.
    ocupat_ = false;
    actualizeaza();
}

// Works like _inregistrare, but the camera is updated before the page is checked, and the page
// records that its result is now true.
QCoro::Task<void> SetariCameraScreen::_privat(bool on)
{
    QPointer<SetariCameraScreen> eu(this);
    const std::shared_ptr<Camera> camera = camera_;
    if (ocupat_) {
        actualizeaza();
        co_return;
    }
    if (on) {
        auto intrebare = intreaba(QString::fromUtf8("Pornești modul privat?"),
                                  QString::fromUtf8("Camera nu se mai vede în aplicații (nici de cei cu acces partajat), nu "
                                                    "mai trimite evenimente și nu mai înregistrează până îl oprești."),
                                  QString::fromUtf8("Pornește"));
        if (!co_await intrebare)
            co_return;
    }
    ocupat_ = true;
    actualizeaza();
    try {
        auto cerere = comutaModPrivat(camera->echipament(), {camera->canal()}, on);
        const QJsonObject raspuns = co_await cerere;
        // The shared camera takes the answer even when the page went meanwhile.
        camera->setPrivat(on);
        if (eu) {
            seteazaSchimbat(true);
            // Private mode stops recording, so the state is known without another read.
            if (on)
                rec_ = false;
            arataRaspunsul(raspuns);
        }
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    ocupat_ = false;
    actualizeaza();
    // After switching off, the recording state isn't known here, so it is read again once the
    // delay has passed. A failed attempt to switch off leads here too. The page owns the timer,
    // and a new one replaces the one before.
    if (!on)
        recitire_ = ceas_.porneste(recitireDupaPrivat, [this] {
            recitire_.reset();
            neasteptat(_citesteRec());
        });
}

void SetariCameraScreen::cereReglare()
{
    AppState* s = AppState::curent();
    ui::Navigator* nav = ui::Navigator::alLui(this);
    // Needs a session, a navigator around the page and a registered page maker; without any one of
    // them the press does nothing.
    if (!s || !nav || !ecranTichete())
        return;
    neasteptat(nav->push(ui::rutaPagina(ecranTichete()(s))));
}

QCoro::Task<void> SetariCameraScreen::redenumeste()
{
    QPointer<SetariCameraScreen> eu(this);
    const std::shared_ptr<Camera> camera = camera_;
    auto cerere = echipament::redenumesteCanal(this, camera->echipament(), camera->canal(), camera->nume());
    const std::optional<QString> nou = co_await cerere;
    // An empty answer changes nothing. A new name is written to the camera alone; its change
    // signal then refreshes the title and the row through the handler set in the constructor.
    if (nou && eu)
        camera->setNume(*nou);
}

void SetariCameraScreen::deschideEchipamentul()
{
    // The flag is set before the menu's first wait, so a second press already finds it here.
    if (!camera_ || meniuDeschis_)
        return;
    neasteptat(meniulEchipamentului());
}

QCoro::Task<> SetariCameraScreen::meniulEchipamentului()
{
    const QPointer<SetariCameraScreen> eu(this);
    const QString nume = camera_->numeEchipament();
    // One menu at a time: a second press while it runs opens nothing.
    meniuDeschis_ = true;
    auto meniu = echipament::meniuEchipament(this, {camera_->echipament()}, nume.isEmpty() ? camera_->nume() : nume);
    co_await meniu;
    // The page may have closed under the menu, and then there is no flag left to clear.
    if (eu)
        meniuDeschis_ = false;
}

void SetariCameraScreen::deschideProgramul()
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav || !camera_ || !ecranProgramInregistrare())
        return;
    neasteptat(nav->push(ui::rutaPagina(ecranProgramInregistrare()(camera_))));
}

SetariCameraScreen::EcranProgramInregistrare& SetariCameraScreen::ecranProgramInregistrare()
{
    // Start-up code assigns the maker through the returned reference. Until then the function is
    // empty and tests as false, which is what deschideProgramul checks. Being local, it is built
    // on first use, whatever order the program's files are initialised in.
    static EcranProgramInregistrare f;
    return f;
}

SetariCameraScreen::EcranTichete& SetariCameraScreen::ecranTichete()
{
    static EcranTichete f;
    return f;
}

QCoro::Task<> SetariCameraScreen::copiazaImaginea()
{
    // This can also be called without a click, so the button's state is tested again: no copy
    // starts while a switch command runs or before the settings are read.
    if (!copiaza_ || !copiaza_->isEnabled() || !img_ || !camera_)
        co_return;
    // Taken before the wait, so a slider moved later doesn't alter what is being copied.
    const QJsonObject cfg = reglaj_imagine::deSalvat(*img_);
    auto copiere = echipament::copiazaPeCamere(this, QString::fromLatin1("img_salveaza"), cfg, camera_->id(),
                                               QString::fromLatin1("reglajul imaginii"));
    co_await copiere;
}

#include "moc_setari_camera_screen.cpp"
