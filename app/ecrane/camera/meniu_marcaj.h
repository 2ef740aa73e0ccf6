#pragma once
// The menu of a clip that the server keeps, opened by a tap on its timeline mark: first
// "Descarcă pe acest dispozitiv" (download icon), which closes the sheet (ui/foaie_jos.h) with
// "dl"; then, for a saved copy, "Șterge salvarea de pe server" (a waste bin in red), or, for a
// locked copy, "Deblochează" (open padlock) with what releasing means; either closes it with
// "sterge".
//
//   std::optional<QString> r = co_await ui::arataFoaieJos<QString>([] { return new MeniuMarcaj(true); }, ecran);
//
// UI thread only.
#include "media/live/unelte.h"

#include <QString>
#include <QWidget>

class QLabel;

class MeniuMarcaj : public QWidget {
    Q_OBJECT
public:
    // `blocat`: the clip is locked; else it is a saved copy.
    explicit MeniuMarcaj(bool blocat, QWidget* parinte = nullptr);

    inline static const QString alegereDescarca = QStringLiteral("dl");
    inline static const QString alegereSterge = QStringLiteral("sterge");
};

// One entry of the menu: the icon leading, the title in bold and an optional subtitle that
// wraps. The whole row is the tap target. (Tests find them as "descarca", "sterge",
// "deblocheaza".)
class RandMeniuMarcaj : public ButonLive {
    Q_OBJECT
public:
    RandMeniuMarcaj(ui::Pictograma icon, const QString& titlu, const QString& subtitlu, QWidget* parinte = nullptr);
    QString titlu() const { return text(); }
    QString subtitlu() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Pictograma icon_;
    QLabel* subtitlu_ = nullptr;
};
