#pragma once
// The vehicle search of the event list: what a typed text searches for, when the search runs,
// and whether the text is a plate whose route the map can show.
//
// - `normalizeazaCautare`: trimmed, every run of white space one blank.
// - `CautareVehicul`: each change of the field waits 350 ms on the injected clock (a newer
//   change restarts the wait); when the wait ends and the normalised text differs from the
//   search in effect, `aplica` runs with it. A submit or a clear applies at once, also when
//   the text is the one in effect (the user asked again). A pending wait is cancelled by
//   either, and by the object's end.
// - `placutaTraseu`: a text of one to three letters, two or three digits and two or three
//   letters (blanks allowed between the groups) is a plate: its trimmed text in upper case
//   (for the button's label); nothing otherwise. `faraSpatii` drops every blank of it (the
//   map's plate).
//
//   CautareVehicul c(ceas, [&] { return lista.cautaVehicul; }, [&](const QString& t) { … });
//   c.tastat(camp->text());   // on each edit
//   c.imediat(camp->text());  // on submit, on clear
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Ceas;
class Temporizator;

QString normalizeazaCautare(const QString& text);

std::optional<QString> placutaTraseu(const QString& text);
QString faraSpatii(const QString& text);

class CautareVehicul {
public:
    static constexpr std::chrono::milliseconds asteptare {350};

    CautareVehicul(Ceas& ceas, std::function<QString()> inVigoare, std::function<void(const QString&)> aplica);
    ~CautareVehicul();

    void tastat(const QString& text);
    void imediat(const QString& text);
    void anuleaza();
    bool asteapta() const { return bool(temporizator_); }

private:
    Ceas& ceas_;
    std::function<QString()> inVigoare_;
    std::function<void(const QString&)> aplica_;
    std::unique_ptr<Temporizator> temporizator_;
};
