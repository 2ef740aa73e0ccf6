#pragma once
// The AI verdict control of an event: "A avut AI-ul dreptate?" (muted) with "Corect" (a thumb
// up, green 0xFF22C55E) and "Greșit" (a thumb down, the error colour) in a wrap, the current
// answer checked and filled in its colour with white text, the other outlined in its colour at
// 60 %; both disabled while an answer is being sent. Shows nothing when the event has no AI
// class.
//
// `pune(valoare)` sends "marcaj" {ev_id, ok}: pressing the chosen answer again withdraws it
// (ok is JSON null). Once the backend took the answer it is written into the shared event
// record (`Eveniment::puneMarcaj`), whether or not the control is still shown, so every holder
// (and a detail opened again) sees it; the view updates only while it exists. A non-empty
// answer thanks the user; a refusal shows its message and keeps the previous answer. The
// control follows changes written by another holder of the record.
#include "nucleu/evenimente/eveniment.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class QPushButton;

class MarcajAi : public QWidget {
    Q_OBJECT
public:
    explicit MarcajAi(EvenimentPtr eveniment, QWidget* parinte = nullptr);

    std::optional<bool> marcaj() const { return marcaj_; }
    bool trimite() const { return trimite_; }
    QCoro::Task<void> pune(bool valoare);
    // The colour of an answer: "Corect" green, "Greșit" the error colour.
    static QColor culoare(bool valoare);

Q_SIGNALS:
    // A request ended (taken or refused).
    void trimis();

private:
    void arata();

    EvenimentPtr ev_;
    std::optional<bool> marcaj_;
    bool trimite_ = false;
    QPushButton* corect_ = nullptr;
    QPushButton* gresit_ = nullptr;
};
