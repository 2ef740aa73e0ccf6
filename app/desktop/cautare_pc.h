#pragma once
// The camera search of the top bar: a field that finds a camera of the account by name,
// place, device or group as the user types, and opens the one picked enlarged on the video
// wall ("Monitor").
//
// The hits: the text trimmed and in lower case, found inside each camera's search text (its
// name, place, device name and group name joined with single spaces, in lower case), in the
// account's list order, at most 12; an empty text finds nothing. A query may therefore span
// neighbouring fields in that order ("hol parter" finds the camera "Hol" placed at "Parter").
//
// The hit list opens under the field while the field has the keyboard and there are hits: a
// card of its own, at most 480 × 360, scrolling when longer. Down and Up move the highlight
// (wrapping around at the ends), Enter picks the highlighted hit (the first one unless the
// arrows moved it), a click picks the hit under the pointer. A pick writes the camera's name
// into the field, closes the list until the text changes again, and calls `NavPC::laLive`.
// Esc only takes the keyboard away from the field (it does not leave full screen).
//
// The list is a child of the window, drawn over the page; it never takes the keyboard, so a
// click on it leaves the field focused. It reads the session's cameras at every change of
// the text and of the session (`AppState::schimbat`).
#include "nucleu/modele.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AppState;
class ListaRezultate_;
class QLineEdit;

class Cautare_ : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxRezultate = 12;
    static constexpr int latimeMax = 480, inaltimeListaMax = 360;
    static constexpr int inaltimeRand = 48;
    static inline const QString indiciu = QStringLiteral("Caută cameră sau locație");

    explicit Cautare_(AppState& stare, QWidget* parinte = nullptr);
    ~Cautare_() override;

    // What a camera is found by: name, place, device name and group name, in lower case.
    static QString textCautare(const Camera& camera);
    // The hits for `text` among `camere`, in their order, at most `maxRezultate`.
    static QList<CameraPtr> rezultate(const QList<CameraPtr>& camere, const QString& text);

    QLineEdit* camp() const { return camp_; }
    // The hits of the present text, and the highlighted one (-1 without hits).
    const QList<CameraPtr>& rezultateCurente() const { return rezultate_; }
    int evidentiat() const { return evidentiat_; }
    // The hit list (a child of the window), and whether it is shown.
    QWidget* lista() const;
    bool listaDeschisa() const;
    // Where hit `i` is drawn, in the list's coordinates (empty when it is not there).
    QRect zonaRand(int i) const;

    // Picks hit `i` of the present hits.
    void alege(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class ListaRezultate_;
    void textSchimbat();
    void actualizeaza();
    void muta(int pas);
    void aseazaLista();
    void iaFocusul();

    AppState& stare_;
    QLineEdit* camp_;
    QPointer<ListaRezultate_> lista_;
    QPointer<QWidget> fereastra_;
    QList<CameraPtr> rezultate_;
    int evidentiat_ = -1;
    // The name written by the last pick: the list stays closed until the text changes.
    std::optional<QString> ales_;
};
