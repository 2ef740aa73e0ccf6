#pragma once
// The recordings calendar: one month at a time, the days on which the camera's recorder holds
// recordings marked with a green dot, the days on which it holds none hatched and refused, the
// choice limited to [ziMin, ziMax]. It lives in a modal bottom sheet (`alegeZiInregistrari`)
// and closes it with the chosen day, or with nothing when the sheet is dismissed.
//
//   std::optional<QDate> zi = co_await alegeZiInregistrari(camera, ziAleasa, azi, azi.addDays(-365), this);
//   if (!eu) co_return;   // the screen may have gone meanwhile
//
// Dates are naive: each QDate is a camera-local calendar date (the screen's shown day and
// today), compared by equality and order, never converted.
//
// Every opening starts with nothing known and asks the camera's media service (`/pbapi/days`,
// ClientMedia) for the month shown, and for every month reached with the arrows: a month at
// most once per opening, including a month the service cannot tell (kept, not asked again), and
// never while its query runs. Without a media base address nothing is asked: the status line
// keeps its spinner and every day in range can be chosen. A month that cannot be answered
// leaves every day in range selectable and says so in amber; the user is never blocked.
// Transport failures, deadlines and unreadable replies go to Raport under
// "calendar: zilele cu înregistrări", with the call's path and the status or error code only
// (redacted again on the way), never the address or the token; an HTTP error status or a
// refusal is not reported. A reply that arrives after the calendar closed is dropped.
//
// All on the UI thread. Cost: a rebuild replaces the month grid (at most 31 small widgets).
#include "nucleu/modele.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QToolButton;

namespace ui {
class ButonPrincipal;
class Incarcare;
}

namespace inregistrari {

class GrilaZile;

inline const QString contextCalendar = QStringLiteral("calendar: zilele cu înregistrări");

class CalendarInregistrari : public QWidget {
    Q_OBJECT
public:
    CalendarInregistrari(CameraPtr camera, QDate ziAleasa, QDate ziMax, QDate ziMin, QWidget* parinte = nullptr);

    // The month key: the year followed by the two-digit month (YYYYMM).
    static QString _cheie(QDate luna);

    // Goes `delta` (-1 or +1) months away, within the months of ziMin and ziMax.
    void _mergi(int delta);

    // State, for tests: the first of the month shown, the months answered (a value without a
    // set: the service cannot tell), the months being asked.
    QDate luna() const { return _luna; }
    const QMap<QString, std::optional<QSet<int>>>& zileLuni() const { return _zileLuni; }
    const QSet<QString>& inCurs() const { return _inCurs; }

    // The parts, for tests and the look.
    GrilaZile* grila() const { return grila_; }
    QToolButton* dinainte() const { return dinainte_; }
    QToolButton* urmatoare() const { return urmatoare_; }
    QLabel* titlu() const { return titlu_; }
    QLabel* stareText() const { return stareText_; }
    QWidget* punctStare() const { return punct_; }
    ui::Incarcare* incarcare() const { return incarcare_; }
    ui::ButonPrincipal* inapoiLaAzi() const { return azi_; }

private:
    QCoro::Task<> _incarca(QDate luna);
    void reconstruieste();
    void inchide(QDate zi);

    CameraPtr camera_;
    QDate ziAleasa_, ziMax_, ziMin_;
    QDate _luna;
    QMap<QString, std::optional<QSet<int>>> _zileLuni;
    QSet<QString> _inCurs;

    QToolButton* dinainte_;
    QToolButton* urmatoare_;
    QLabel* titlu_;
    GrilaZile* grila_;
    ui::Incarcare* incarcare_;
    QWidget* punct_;
    QLabel* stareText_;
    ui::ButonPrincipal* azi_ = nullptr;
};

// Shows the calendar in a modal bottom sheet above `context` and completes with the chosen
// day, or with nothing when the sheet is dismissed (or cannot be shown).
QCoro::Task<std::optional<QDate>> alegeZiInregistrari(CameraPtr camera, QDate ziAleasa, QDate ziMax, QDate ziMin,
                                                      QWidget* context);

} // namespace inregistrari
