#pragma once
// The recorded day of one camera as the camera screen shows it: the lists that describe one
// camera-local day (recorded segments on the device, detection intervals, stretches without
// internet, counts per class, intervals kept on the server, cloud recordings, whether it is the
// first recorded day), the loaders that fill them from the camera's media service and the
// backend, the per-screen cache of recorded days per month, and the small time functions.
// The derived views that the timeline, the layouts and the actions read (`vederi()`,
// vederi_zi.h) are computed from it at most once per `revizie` and keep their list objects
// until their contents change; the alignment onto recorded time reads them (aliniere.h).
//
//   auto* zi = new ModelZi(camera, tz, &ceas, ecran);   // the screen owns it
//   zi->seteazaCarlige({.doarEveniment = [...] { ... }});
//   zi->schimbaZi(QDate(2026, 3, 2));
//   zi->_incarcaSegmente();                             // not awaited
//   connect(zi, &ModelZi::schimbat, ecran, [...] { repaint; });
//   connect(zi, &ModelZi::segmenteSosite, ecran, [...] { the day's one alignment; });
//
// Time base: every time is a whole number of seconds since camera-local midnight of the shown
// day, 0 to 86400. The camera-local clock is UTC plus `tz` seconds (given by whoever opens the
// screen), read from the injected `Ceas`; every value is a naive wall-clock one (timp_zi.h).
// The shown day `_zi` is held as a QDate: its camera-local date.
//
// Replacement: a list is never edited in place. Every change replaces what it changes whole,
// in one step, then raises `revizie` once and emits `schimbat`; the views may keep what they
// computed for as long as `revizie` stays.
//
// Loaders: each remembers the day for which it asked and drops its reply when the model is
// gone (it is a QObject; the loaders check after every wait) or another day is shown. Replies
// are matched by that day only, never by a counter: two loads of the same day may overlap and
// the later reply wins. The loaders return tasks that nobody needs to await; they never throw.
// Failures (see each loader) leave the lists as they were; the reported ones go
// to Raport under their context, with the call's path and the status or error code only,
// never an address or a token. The month cache ignores the day rule: its entries are keyed
// by month, and every month is asked at most once per model (an ask while one is on the way
// waits for it), undetermined results included. The cache is no view of the day: filling it
// raises no revision.
//
// Status listener: the model follows `Push::stare()`; when it changes to a map whose `camera`
// is this camera's id, or has no (or an empty) `camera` while an interval is being prepared
// (`_inLucru`), the kept intervals are loaded again.
//
// All on the UI thread. Cost: every replacement copies nothing of the other lists (Qt's
// implicit sharing); a reply is read in one pass over its entries.
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/marcaje.h"
#include "nucleu/inregistrari/aliniere.h"
#include "nucleu/inregistrari/vederi_zi.h"
#include "nucleu/inregistrari/tipuri_zi.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Ceas;

namespace inregistrari {

// Report contexts of the loaders' failures.
inline const QString contextZile = QStringLiteral("redare: zilele cu înregistrări");
inline const QString contextCloud = QStringLiteral("redare: cloud");
inline const QString contextDetectii = QStringLiteral("redare: clipurile cu detecții");

class ModelZi : public QObject {
    Q_OBJECT
public:
    // What the model asks of its screen.
    struct Carlige {
        // The event's camera wall-clock time while the screen was opened for an event and its
        // event-only view is still on; nothing otherwise (or when unset).
        std::function<std::optional<QDateTime>()> doarEveniment;
    };

    // `camera` is the screen's camera (kept for the model's life); `tz` the site's offset from
    // UTC in seconds; `ceas` (not owned; the system clock when null) gives the present.
    ModelZi(CameraPtr camera, int tz, const Ceas* ceas = nullptr, QObject* parinte = nullptr);
    ~ModelZi() override;

    void seteazaCarlige(Carlige carlige);

    const CameraPtr& camera() const { return camera_; }
    int tz() const { return tz_; }

    // Raised at every replacement; starts at 0.
    quint64 revizie() const { return revizie_; }

    // ---- the day's lists (initial values in brackets) ----
    // The shown day [invalid until schimbaZi].
    QDate zi() const { return _zi; }
    // Recorded segments on the device; nothing when undetermined (not loaded yet, or the
    // device cannot tell) [nothing].
    const std::optional<QList<Interval>>& segmente() const { return _segmente; }
    // Detection intervals, in the reply's order [empty].
    const QList<Fragment>& fragmente() const { return _fragmente; }
    // Stretches without internet [empty].
    const QList<Interval>& offline() const { return _offline; }
    // Detections per class [empty].
    const QMap<QString, int>& numar() const { return _numar; }
    // The backend keeps detection history for the camera: gaps are drawn only then [false].
    bool istoric() const { return _istoric; }
    // The number-plate search and the face search are offered for this day [false].
    bool cautaPlacuta() const { return _cautaPlacuta; }
    bool cautaFata() const { return _cautaFata; }
    // Intervals kept on the server [empty].
    const QList<Marcaj>& marcaje() const { return _marcaje; }
    // At least one kept interval is still being prepared [false].
    bool inLucru() const { return _inLucru; }
    // Cloud recordings of the day [empty].
    const QList<SegmentCloud>& cloud() const { return _cloud; }
    // The shown day is the camera's first day with recordings [false].
    bool primaZi() const { return _primaZi; }
    // The month cache: key YYYYMM to the recorded day numbers, or nothing when undetermined.
    const QMap<QString, std::optional<QSet<int>>>& zileLuna() const { return _zileLuna; }
    // The chosen class filter [nothing].
    const std::optional<QString>& filtru() const { return _filtru; }
    // The day's one alignment after its first segment load was done [false].
    bool aliniat() const { return _aliniat; }

    // ---- derived views ----
    // The derived views of the day as it stands (vederi_zi.h): brought up to date when
    // `revizie` moved or, on today, the day's limit did; each list object stays the same until
    // its contents change. The reference is the model's own, for as long as the model lives.
    const VederiZi& vederi() const;
    // `s` moved onto recorded time (aliniere.h).
    int _aliniaza(int s) const { return inregistrari::_aliniaza(vederi(), s); }
    // The day's one alignment after its segments arrived (aliniere.h): when it is due, sets
    // `_aliniat` and returns where the current second goes and the note to show; the screen
    // shows the note and seeks.
    std::optional<AliniereInitiala> _aliniereInitiala(int secunda, bool tras, bool live, bool detectieAratata);

    // ---- changes the screen makes ----
    // Shows `zi` (a camera-local date): the filter cleared, the segments undetermined, the
    // detection intervals and the stretches without internet emptied, `_aliniat` false; the
    // kept intervals, the cloud recordings and the counts stay until the new replies arrive.
    // Loads nothing.
    void schimbaZi(QDate zi);
    void seteazaFiltru(std::optional<QString> filtru);
    void seteazaAliniat(bool aliniat);

    // ---- loaders ----
    // Loads the whole day: starts the other four loaders without waiting, then, when the camera
    // has a media address, asks `/pbapi/rec`. A success for the still shown day sets the
    // segments (nothing when the device cannot tell) and emits `segmenteSosite`; every
    // failure is silent.
    QCoro::Task<> _incarcaSegmente();
    // Detection intervals ("fragmente"), only for a camera with a device id
    // (Camera::echipament). For the still shown day, in one step: the intervals (in the
    // event-only view of the event's date, only those around the event, see
    // doarLangaEveniment), the stretches without internet, the counts, the searches and
    // `_istoric`; then a class filter that the new counts lack is cleared (filtrulRamane).
    // Every failure (ApiError, an unreadable reply) is reported under contextDetectii.
    QCoro::Task<> _incarcaFragmente();
    // Kept intervals ("fragmente_lista"), only for cameras whose id begins with "isup_". For
    // the still shown day: `_marcaje` and `_inLucru`. An ApiError is ignored silently.
    QCoro::Task<> _incarcaMarcaje();
    // Cloud recordings (`/pbapi/cloud`), only for "isup_" cameras with a media address. For the
    // still shown day: `_cloud`. Transport, deadline, a body that is not JSON or a reply
    // without segments are reported under contextCloud.
    QCoro::Task<> _incarcaCloud();
    // Whether the shown day is the first recorded one: no earlier day of its month has
    // recordings (the month known) and the previous month is known to have none.
    QCoro::Task<> _verificaPrimaZi();
    // The recorded day numbers of the month of `data`, or nothing when undetermined (also on
    // any failure: transport, deadline and unreadable replies are reported under contextZile).
    // Answered from the cache when the month is in it; the result is cached, nothing included.
    QCoro::Task<std::optional<QSet<int>>> _zileCu(QDate data);

    // The status listener (see above); connected to Push::stare() by the constructor.
    void _laStare(const QVariantMap& stare);

    // ---- time functions ----
    // The present on the camera's wall clock (naive).
    QDateTime _acum() const;
    // Its date.
    QDate _azi() const;
    bool _esteAzi() const;
    // The last second that can be shown on the shown day: now's second on today, else 86399.
    int _limita() const;
    // "YYYY-MM-DD" of the shown day.
    QString _ziStr() const;
    // The media service's start text of second `secunda` of the shown day (textStart).
    QString _start(int secunda) const;
    // Whether the screen offers recordings: always in the classic design; in the unified one
    // (AppState::cameraUnica) only for a camera with the capability "playback".
    bool _areRedare() const;

Q_SIGNALS:
    // Something was replaced; `revizie` moved.
    void schimbat();
    // A `/pbapi/rec` reply set the shown day's segments (already in place, `schimbat` sent).
    // The day's one alignment onto recorded time (_aliniereInitiala) follows it.
    void segmenteSosite();

private:
    struct LunaInCurs;
    void gata(); // raises `revizie` and emits `schimbat`
    bool totAcolo(QDate ziCeruta) const { return _zi == ziCeruta; }

    CameraPtr camera_;
    int tz_;
    const Ceas* ceas_;
    Carlige carlige_;
    quint64 revizie_ = 0;
    QMap<QString, std::shared_ptr<LunaInCurs>> luniInCurs_;

    QDate _zi;
    std::optional<QList<Interval>> _segmente;
    QList<Fragment> _fragmente;
    QList<Interval> _offline;
    QMap<QString, int> _numar;
    bool _istoric = false;
    bool _cautaPlacuta = false;
    bool _cautaFata = false;
    QList<Marcaj> _marcaje;
    bool _inLucru = false;
    QList<SegmentCloud> _cloud;
    bool _primaZi = false;
    QMap<QString, std::optional<QSet<int>>> _zileLuna;
    std::optional<QString> _filtru;
    bool _aliniat = false;

    mutable VederiZi vederi_;
    mutable std::optional<quint64> revizieVederi_;
};

} // namespace inregistrari
