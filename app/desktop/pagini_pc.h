#pragma once
// The ten pages of the main frame, in menu order, and how the frame makes each of them.
//
// Most pages belong to other parts of the program. Until a part is there, its page is a
// stand-in that shows the page's title and nothing else; the stand-ins of the video wall and
// the recordings page take what `NavPC` asks of them, as the real pages will, and record it.
//
// A page that is built replaces its stand-in with `PaginiPC::inlocuieste(index, fabrica)`,
// called once before the first frame is made (its module's start-up, or a test); the frame
// then makes that page every time the page is shown. The event opening of a tapped
// notification is replaced the same way with `PaginiPC::inlocuiesteDeschidereEveniment`.
#include "desktop/nav_pc.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AppState;
class Camera;
class AntetPC;

namespace PaginiPC {

inline constexpr int numar = 10;
inline constexpr int acasa = 0, monitor = 1, inregistrari = 2, activitate = 3, cereri = 4, documente = 5,
                     plati = 6, sisteme = 7, abonament = 8, cont = 9;

// The page shown for a value of `NavPC::pagina`: the value itself from 0 to 8, "Cont"
// (9) for anything else.
int afisata(int pagina);
// The menu label of page `index` (0–9): "Acasă", "Monitor", … "Cont".
QString eticheta(int index);

using Fabrica = std::function<QWidget*(AppState&)>;
// Makes page `index` (0–9) for the frame; the frame owns it and destroys it at the next page
// change.
QWidget* creeaza(int index, AppState& stare);
// The maker of page `index`; an empty function puts the stand-in back.
void inlocuieste(int index, Fabrica fabrica);

// Opens event `id` of a tapped notification, in a dialog window when `fereastra` is true.
using DeschideEveniment = std::function<void(QWidget* context, AppState& stare, qint64 id, bool fereastra)>;
void deschideEveniment(QWidget* context, AppState& stare, qint64 id, bool fereastra);
// An empty function puts the stand-in back.
void inlocuiesteDeschidereEveniment(DeschideEveniment f);

} // namespace PaginiPC

// ---------------------------------------------------------------------------------------
// Stand-ins.

// A page whose part of the program is not there yet: the desktop page header with the
// page's title, and nothing else.
class PaginaProvizoriePC : public QWidget {
    Q_OBJECT
public:
    explicit PaginaProvizoriePC(const QString& titlu, QWidget* parinte = nullptr);
    QString titlu() const { return titlu_; }

private:
    QString titlu_;
};

// "Monitor" where the video wall is not installed (the frame's own tests): takes the camera
// that `NavPC::live` names when it is created and at every later change, sets the value back
// to none and records the camera.
class LivePCProvizoriu : public PaginaProvizoriePC {
    Q_OBJECT
public:
    explicit LivePCProvizoriu(AppState& stare, QWidget* parinte = nullptr);
    // The cameras it was asked to enlarge, in order.
    const QStringList& camereCerute() const { return camere_; }

private:
    void ia();
    QStringList camere_;
};

// "Înregistrări": reads `NavPC::redare` once, when it is created, sets it back to none and
// records it; later changes are not its business.
class InregistrariPCProvizoriu : public PaginaProvizoriePC {
    Q_OBJECT
public:
    explicit InregistrariPCProvizoriu(AppState& stare, QWidget* parinte = nullptr);
    const std::optional<CerereRedare>& cerere() const { return cerere_; }

private:
    std::optional<CerereRedare> cerere_;
};

// What the stand-in of the event opening was asked, in order.
struct EvenimentCerut {
    qint64 id = 0;
    bool fereastra = false;
    bool operator==(const EvenimentCerut&) const = default;
};
namespace PaginiPC {
QList<EvenimentCerut>& evenimenteCerute();
}
