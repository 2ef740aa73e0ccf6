/*
 * Shows the sent links as cards with their state and, for usable ones, buttons to copy or open
 * them. `citeste` stores the answer or the error and `refa` redraws the whole column from those
 * two fields, calling `cardLink` for each entry. The cards only read the data: nothing here
 * changes or withdraws a link.
 */
#include "ecrane/clipuri/linkuri_vedere.h"

#include "ecrane/clipuri/piese_clipuri.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

LinkuriVedere::LinkuriVedere(const InvCulori& culori, QWidget* parinte) : QWidget(parinte), c_(culori)
{
    setObjectName(QStringLiteral("LinkuriVedere"));
    coloana_ = clipuri::coloanaReimprospatabila(this, 16, [this] { return citeste(); });
    // Called before the first read so that the skeleton is on screen while the answer is awaited.
    refa();
    neasteptat(citeste());
}

QCoro::Task<> LinkuriVedere::citeste()
{
    QPointer<LinkuriVedere> eu(this);
    const quint64 a = ++generatie_;
    std::optional<QList<LinkTrimis>> lista;
    std::optional<QString> eroare;
    try {
        lista = co_await clipuri::citesteLinkuri();
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    // The counter is compared only once the view is known to exist. If reads 1 and 2 overlap, the
    // answer to 1 finds the counter at 2 and is dropped, even if it comes last.
    if (!eu || a != generatie_)
        co_return;
    // Three outcomes: a good answer replaces the list; a failure after an earlier success leaves
    // it alone; a failure on the first read stores an empty list. Without that last step `refa`
    // would still see no value and keep drawing the skeleton, so the error would not appear.
    if (lista)
        linkuri_ = std::move(lista);
    else if (!linkuri_)
        linkuri_.emplace();
    eroare_ = eroare;
    refa();
    Q_EMIT citit();
}

void LinkuriVedere::refa()
{
    clipuri::golesteColoana(coloana_);
    if (!linkuri_) {
        clipuri::schelet(coloana_);
        return;
    }
    coloana_->addWidget(clipuri::nota(
        QStringLiteral("Linkurile temporare le faci dintr-o detecție („Trimite link”), ca să dai poza sau clipul "
                       "poliției ori asigurătorului. Un link nu poate fi retras: se oprește singur la data de expirare."),
        c_));
    if (eroare_)
        coloana_->addWidget(new ui::MesajEroare(*eroare_));
    // An empty list beside an error may only mean that the read failed, so the "nothing sent" text
    // is held back.
    if (linkuri_->isEmpty() && !eroare_) {
        auto* gol = new ui::GolState(clipuri::pictograme::linkRupt(), QStringLiteral("Nu ai trimis niciun link"),
                                     QStringLiteral("Din orice clip poți face un link de vizionare pentru poliție sau "
                                                    "asigurator."));
        gol->setObjectName(QStringLiteral("gol"));
        coloana_->addWidget(gol);
    }
    for (const LinkTrimis& l : std::as_const(*linkuri_))
        coloana_->addWidget(cardLink(l));
    coloana_->addStretch();
}

// The card grows with what the link allows: title, event line if there is one, and state for all;
// then nothing more for an inactive link, a note for an active one without addresses, and buttons
// for the rest.
QWidget* LinkuriVedere::cardLink(const LinkTrimis& l)
{
    QVBoxLayout* col = nullptr;
    QWidget* card = clipuri::card(c_, clipuri::pictograme::link(), col);
    card->setObjectName(QStringLiteral("link"));
    QLabel* titlu = ui::etichetaText(clipuri::titluLink(l), ui::stil(15, 700, 0, c_.text));
    titlu->setObjectName(QStringLiteral("titlu"));
    // Limits the title to two lines plus 2 pixels of slack: with a line spacing of 18 the maximum
    // is 2 * 18 + 2 = 38 pixels.
    titlu->setMaximumHeight(2 * titlu->fontMetrics().lineSpacing() + 2);
    col->addWidget(titlu);
    if (const QString ev = clipuri::linieEveniment(l); !ev.isEmpty()) {
        QLabel* e = ui::etichetaText(ev, ui::stil(12, 400, 0, c_.mut));
        e->setObjectName(QStringLiteral("eveniment"));
        col->addWidget(e);
    }
    const clipuri::LinieStare st = clipuri::stareLink(l);
    QLabel* stare = ui::etichetaText(st.text, ui::stil(13, 600, 0, clipuri::culoare(st.ton, c_)));
    stare->setObjectName(QStringLiteral("stare"));
    col->addWidget(stare);
    if (!l.activ)
        return card;
    // Both addresses must be missing for the note to replace the buttons; a link with just a photo
    // or just a clip can still be copied and opened.
    if (l.clip.isEmpty() && l.foto.isEmpty()) {
        QLabel* n = clipuri::nota(
            QStringLiteral("Făcut înainte de această versiune: adresa e doar în mesajul în care ai trimis-o."), c_);
        n->setObjectName(QStringLiteral("vechi"));
        col->addWidget(n);
        return card;
    }
    auto* butoane = new QHBoxLayout;
    butoane->setSpacing(8);
    QPushButton* copiaza = clipuri::buton(QStringLiteral("Copiază linkul"), clipuri::pictograme::link(), c_.text);
    // The text is prepared now and captured by value, because `l` belongs to a list that the next
    // read may replace before the click.
    connect(copiaza, &QPushButton::clicked, this, [this, t = clipuri::textCopiat(l)] {
        if (QClipboard* cb = QGuiApplication::clipboard())
            cb->setText(t);
        ui::mesaj(this, QStringLiteral("Linkul a fost copiat."), {.durata = 4000});
    });
    QPushButton* deschide = clipuri::buton(QStringLiteral("Deschide"), ui::pictograme::linkExtern(), c_.text);
    connect(deschide, &QPushButton::clicked, this, [a = clipuri::adresaLink(l)] { neasteptat(ui::deschide(a)); });
    butoane->addWidget(copiaza);
    butoane->addWidget(deschide);
    butoane->addStretch();
    col->addSpacing(4);
    col->addLayout(butoane);
    return card;
}

#include "moc_linkuri_vedere.cpp"
