#pragma once
// The editor of the local notification schedule (nucleu/notificari/program_notificari.h), a
// block that a host page puts in a card: the main switch "Notificări pe acest " + the device
// word, the delivery window of detections, alarms and access ("Program pentru detecții") and
// the quiet window ("Program fără notificări"), each with its two time tiles, its day chips and
// its week band. Every change goes into `ProgramNotificari` at once (the next allow test
// follows it), is saved, then `laSchimbare` runs; there is no confirm button.
//
//   c->addWidget(new EditorProgramNotificari(u"PC"_s, {}, titlu, mut));
//
// It keeps no copy of the schedule: at creation it starts the load of the run and rebuilds
// when that completes; a window switched on starts from 08:00–20:00 (detections) or
// 22:00–07:00 (quiet), every day. The last chosen day of a window cannot be cleared.
#include <QColor>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

class QVBoxLayout;

class EditorProgramNotificari : public QWidget {
    Q_OBJECT
public:
    // `culoareMut` invalid: the theme's on-surface colour at 60 %.
    EditorProgramNotificari(const QString& cuvant, std::function<void()> laSchimbare, const QColor& culoareTitlu,
                            const QColor& culoareMut = {}, QWidget* parinte = nullptr);

    // Rebuilds from the schedule in place (after the load, and after each change).
    void refa();

private:
    QCoro::Task<> incarca();
    QCoro::Task<> schimbat();
    QCoro::Task<> ora(QString cheie, bool program);
    void sectiuneFereastra(QVBoxLayout* col, bool program);

    QString cuvant_;
    std::function<void()> laSchimbare_;
    QColor culoareTitlu_;
    QColor culoareMut_;
    QWidget* continut_ = nullptr;
};
