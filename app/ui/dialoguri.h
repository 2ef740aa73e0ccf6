#pragma once
// The two everyday dialogs, through `arataDialog`: a yes/no confirmation and a one-field prompt.
//
//   if (co_await confirma(this, titlu, text, QStringLiteral("Șterge"))) ...
//   std::optional<QString> nume = co_await cereText(this, QStringLiteral("Nume"), QStringLiteral("Redenumește"));
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

#include <QCoro/QCoroTask>

#include <optional>

namespace ui {

// Yes/no: true only when the confirm button closed it; the other button (labelled `renunta`),
// the barrier and Escape give false.
QCoro::Task<bool> confirma(QWidget* context, QString titlu, QString text, QString eticheta,
                           QString renunta = QStringLiteral("Nu"));

enum class Tastatura { Text, Numar, Telefon, Email };
struct OptiuniText {
    QString buton = QStringLiteral("Continuă");
    std::optional<QString> explicatie;
    int maxLen = 100;
    bool parola = false;
    Tastatura tastatura = Tastatura::Text;
    QString initial; // what the field holds when the dialog opens
    // Each word's first letter becomes a capital as it is typed (names, makes); the rest of
    // what is typed is kept as it is.
    bool majusculeCuvinte = false;
    // Input methods are left free to start words with capitals (for names), while what is
    // typed is kept as it is.
    bool indiciuMajuscule = false;
    // The greyed example inside the empty field.
    QString exemplu;
    // The field shows under it how many of its `maxLen` characters are used ("7/32").
    bool contor = false;
    // The answer is the text exactly as typed, blanks at its ends included (a password: what
    // was typed is what is sent); otherwise it is trimmed.
    bool netaiat = false;
};
// `text` with the first letter of each word (after white space or a hyphen, or at the start)
// in capitals; nothing else changes.
QString majusculeCuvinte(const QString& text);
// One-field prompt: the text trimmed (as typed with `netaiat`; possibly ""), or nothing when
// cancelled or dismissed.
QCoro::Task<std::optional<QString>> cereText(QWidget* context, QString eticheta, QString titlu, OptiuniText o = {});

// The kit's dialog look, for dialogs of their own: the card with its title, the content column
// and the row of actions (right-aligned); Escape closes it with nothing.
QFrame* cadruDialog(const QString& titlu, QVBoxLayout*& continut, QHBoxLayout*& actiuni);
// A text action in the muted colour, and the filled brand-red action.
QPushButton* butonText(const QString& text);
QPushButton* butonPlin(const QString& text, int latimeMinima = 100, int inaltimeMinima = 44);

} // namespace ui
