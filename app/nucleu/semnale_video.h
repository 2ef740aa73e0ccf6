#pragma once
// The two application-wide counters that stop and resume every player. Anyone raises one by
// adding 1 to it; players listen to `schimbat`. The session raises the stop at sign-out and
// the resume on return to the foreground and after an unlock; the tray raises both when the
// window hides and shows again.
#include <QObject>

class SemnalNumar : public QObject {
    Q_OBJECT
public:
    int valoare() const { return valoare_; }
    void ridica()
    {
        ++valoare_;
        Q_EMIT schimbat(valoare_);
    }

Q_SIGNALS:
    void schimbat(int valoare);

private:
    int valoare_ = 0;
};

SemnalNumar& semnalOpreste();
SemnalNumar& semnalReia();
