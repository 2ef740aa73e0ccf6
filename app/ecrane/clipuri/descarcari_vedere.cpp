/*
 * Lists what the local download history holds, one card per saved photo or clip, with buttons to
 * open the gallery folder and to empty the history. `citeste` fetches the entries into `intrari_`
 * and `refa` redraws the column from them. Emptying goes through the history itself followed by a
 * new read, so the screen follows what is stored.
 */
#include "ecrane/clipuri/descarcari_vedere.h"

#include "ecrane/clipuri/piese_clipuri.h"
#include "galerie.h"
#include "nucleu/clipuri/clipuri.h"
#include "nucleu/descarcari.h"
#include "nucleu/live/captura.h"
#include "nucleu/neprinse.h"
#include "servicii.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/text.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// `text` cut to two lines of `latime` pixels, the second ending in an ellipsis when cut.
QString douaRanduri(const QString& text, const QFont& font, int latime)
{
    const QFontMetrics fm(font);
    if (fm.horizontalAdvance(text) <= latime)
        return text;
    // Finds the longest beginning that fits on the first line by adding one character at a time
    // and measuring the whole prefix, since widths of single characters need not add up to the
    // width of the text.
    int taietura = 0;
    for (int i = 1; i <= text.size(); ++i) {
        if (fm.horizontalAdvance(text.left(i)) > latime)
            break;
        taietura = i;
    }
    // Moves the cut back to a space. The search includes the character just after the cut: if 5
    // characters of "ab cd ef" fit, it looks in "ab cd " and finds the space at 5, keeping "ab
    // cd"; a search in the 5 alone would stop at 2.
    const int spatiu = text.left(taietura + 1).lastIndexOf(u' ');
    // With no space (-1), or just one at the very start (0), the cut stays where the width ran
    // out, in the middle of the word.
    if (spatiu > 0)
        taietura = spatiu;
    return text.left(taietura).trimmed() + u'\n' + fm.elidedText(text.mid(taietura).trimmed(), Qt::ElideRight, latime);
}

} // namespace

DescarcariVedere::DescarcariVedere(const InvCulori& culori, QWidget* parinte) : QWidget(parinte), c_(culori)
{
    setObjectName(QStringLiteral("DescarcariVedere"));
    coloana_ = clipuri::coloanaReimprospatabila(this, 16, [this] { return citeste(); });
    // Draws the skeleton, because `intrari_` has no value yet; the read below replaces it.
    refa();
    neasteptat(citeste());
}

QCoro::Task<> DescarcariVedere::citeste()
{
    QPointer<DescarcariVedere> eu(this);
    const quint64 a = ++generatie_;
    QList<QVariantMap> l = co_await Descarcari::lista();
    // A newer read makes this answer stale, for instance when the history was emptied while an
    // earlier read was waiting.
    if (!eu || a != generatie_)
        co_return;
    intrari_ = std::move(l);
    refa();
    Q_EMIT citit();
}

QCoro::Task<> DescarcariVedere::goleste()
{
    QPointer<DescarcariVedere> eu(this);
    co_await Descarcari::goleste();
    // The history is emptied even if the view closes during the wait; only the new read is skipped
    // then.
    if (eu)
        co_await eu->citeste();
}

void DescarcariVedere::deschideGaleria()
{
    // The album's folder in the file manager: the gallery of this platform is a folder.
    platforma::Galerie* g = live::galerie();
    platforma::DeschidereAdrese* d = ui::deschidereAdrese();
    const QString dosar = g ? g->dosar(platforma::Galerie::Fel::Poza, live::albumGalerie) : QString();
    // The order matters, as each test relies on those before it: a path, an opener, a folder that
    // exists, then the opening itself. `mkpath` creates a missing folder and succeeds on an
    // existing one, so the album opens even before anything was saved. Any failure ends in the
    // same message.
    if (dosar.isEmpty() || !d || !QDir().mkpath(dosar) || !d->deschide(QUrl::fromLocalFile(dosar)))
        ui::mesaj(this, QStringLiteral("Nu am putut deschide galeria."), {.eroare = true});
}

void DescarcariVedere::refa()
{
    clipuri::golesteColoana(coloana_);
    // No value means not read yet and gives the skeleton; an empty list means read and found
    // empty, and gives the explanatory text further down.
    if (!intrari_) {
        clipuri::schelet(coloana_);
        return;
    }
    coloana_->addWidget(clipuri::nota(QStringLiteral("Pozele și clipurile salvate pe acest telefon stau în galerie, în "
                                                     "albumul „Ostrel Zadeda”. Aici vezi ce ai salvat și când."),
                                      c_));
    // Added to the column as a bare layout, not a widget; `golesteColoana` looks inside such a
    // layout to remove its buttons.
    auto* rand = new QHBoxLayout;
    QPushButton* galerie = clipuri::buton(QStringLiteral("Deschide galeria"), clipuri::pictograme::galerie(), c_.text);
    connect(galerie, &QPushButton::clicked, this, [this] { deschideGaleria(); });
    rand->addWidget(galerie);
    rand->addStretch();
    if (!intrari_->isEmpty()) {
        QPushButton* goleste = clipuri::buton(QStringLiteral("Golește lista"), {}, c_.mut);
        goleste->setProperty("rol", QStringLiteral("text"));
        connect(goleste, &QPushButton::clicked, this, [this] { neasteptat(this->goleste()); });
        rand->addWidget(goleste);
    }
    coloana_->addLayout(rand);
    if (intrari_->isEmpty()) {
        auto* gol = clipuri::nota(QStringLiteral("Nu ai salvat nimic pe telefon din această versiune.\n\nSalvezi o poză "
                                                 "sau filmezi din Live; un clip îl descarci din Înregistrări."),
                                  c_, true);
        gol->setObjectName(QStringLiteral("gol"));
        coloana_->addWidget(gol);
    }
    for (const QVariantMap& m : std::as_const(*intrari_)) {
        // Any type other than "foto", a missing one included, is drawn as a clip.
        const bool foto = m.value(QStringLiteral("tip")).toString() == u"foto";
        QVBoxLayout* col = nullptr;
        QWidget* card = clipuri::card(c_, foto ? clipuri::pictograme::imagine() : clipuri::pictograme::film(), col);
        card->setObjectName(QStringLiteral("salvat"));
        card->setProperty("foto", foto);
        const QString nume = m.value(QStringLiteral("nume")).toString();
        QLabel* titlu = ui::etichetaText(nume, ui::stil(14, 700, 0, c_.text));
        titlu->setObjectName(QStringLiteral("nume"));
        // The text already carries its own line break, measured for 380 pixels in the label's
        // font. Wrapping by the label as well could add a third line in a narrower window; the
        // tooltip keeps the full name.
        titlu->setWordWrap(false);
        titlu->setText(douaRanduri(nume, titlu->font(), 380));
        titlu->setToolTip(ui::indiciuSimplu(nume));
        col->addWidget(titlu);
        QLabel* cand = ui::etichetaText(clipuri::dataOra(m.value(QStringLiteral("cand")).toString()),
                                        ui::stil(12, 400, 0, c_.mut));
        cand->setObjectName(QStringLiteral("cand"));
        col->addWidget(cand);
        coloana_->addWidget(card);
    }
    coloana_->addStretch();
}

#include "moc_descarcari_vedere.cpp"
