#pragma once
// Transient messages of the phone screens: one host per window shows them at the bottom of the
// window, one at a time; a new message drops the one waiting and dismisses the one on screen.
//
//   mesaj(this, QStringLiteral("Salvat."));
//   mesaj(this, e.mesaj, {.eroare = true});
//   mesaj(this, QStringLiteral("Gata."), {.durata = 6000});
//   mesaj(this, e.mesaj, {.durata = 5000, .fond = 0xFF7F1D1D});
#include "ui/gazda_flotanta.h"

#include <QFrame>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QTimer;
class QVariantAnimation;

namespace ui {

// The message host of a window: floating messages at the bottom of the widget it is installed
// on, one at a time. A new message drops the one waiting, dismisses the one on screen with its
// exit animation and follows it.
class GazdaMesaje : public GazdaFlotanta {
    Q_OBJECT
public:
    // Installs (once) a host on `w`; returns it.
    static GazdaMesaje* instaleaza(QWidget* w);
    // The host on `context` or its nearest ancestor; else the one of the main navigator's
    // window; null when none.
    static GazdaMesaje* aLui(const QWidget* context);

    // `durata` in ms (0: the default of its kind); an invalid `fond` takes the kind's ground.
    void arata(const QString& text, bool eroare, int durata = 0, QColor fond = {});
    // The message on screen (leaving or not) and the one waiting; empty when none.
    QString textAfisat() const;
    QString textInAsteptare() const;
    bool ocupat() const;
    // How long the message on screen stays, in ms, and its ground (tests).
    int durataAfisata() const;
    QColor fondAfisat() const;
    // The widget of the message on screen (tests).
    QWidget* bula() const;

    static constexpr int durataNormala = 1800;
    static constexpr int durataEroare = 3200;
    static constexpr int intrare = 250;
    static constexpr int iesire = 150;

Q_SIGNALS:
    // A message began to show (after its predecessor left).
    void afisat(const QString& text, bool eroare);
    void ascuns(const QString& text);

protected:
    void aseaza() override;

private:
    friend class GazdaFlotanta;
    explicit GazdaMesaje(QWidget* gazda);
    void urmatorul();
    void pleaca();
    struct Mesaj {
        QString text;
        bool eroare = false;
        int durata = 0;
        QColor fond;
    };
    QPointer<QFrame> bula_;
    QString textBula_;
    int durataBula_ = 0;
    QColor fondBula_;
    bool pleaca_ = false;
    std::optional<Mesaj> asteapta_;
    QTimer* ceas_ = nullptr;
    QVariantAnimation* anim_ = nullptr;
    qreal v_ = 0;
};

struct OptiuniMesaj {
    bool eroare = false;
    int durata = 0; // ms; 0: the kind's own
    QRgb fond = 0;  // ARGB; 0: the kind's own
};
// Shows a transient message: 1.8 s on dark green, or 3.2 s on dark red with `eroare`; a
// duration and a ground of its own when the options give them.
void mesaj(QWidget* context, const QString& text, OptiuniMesaj o = {});

} // namespace ui
