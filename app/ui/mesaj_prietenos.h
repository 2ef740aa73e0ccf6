#pragma once
// Friendly wording of failures. Screens keep the text of the last failure they met and show it
// through `mesajPrietenos`, which turns the failures of this client's own network layer into
// five short sentences and leaves every other text, such as the backend's own messages, as it
// is.
//
// The network layer's failures are recognised by their exact wording, never by a word that
// happens to occur inside another message:
//   - the three texts that Api::post throws when no usable reply came (api.cpp);
//   - the socket, reply and JSON-parser messages of Qt, when the whole text is one of them.
// Only the status rules look inside any text, and only at whole words: 401, 403,
// "neautorizat", "unauthorized" (the session) and 500 to 504 (the server).
#include <QString>

namespace ui {

enum class TipEroare {
    Necunoscuta,        // no rule holds: the text is shown as it is
    FaraLegatura,       // the computer does not reach the server
    ServerLent,         // the server did not answer in time
    Sesiune,            // the session is no longer accepted
    ServerDefect,       // the server answered with a fault
    RaspunsNeasteptat,  // the reply could not be read
};

// The five sentences.
QString textFaraLegatura();
QString textServerLent();
QString textSesiune();
QString textServerDefect();
QString textRaspunsNeasteptat();

TipEroare tipEroare(const QString& brut);
// The friendly sentence of `brut`, or `brut` itself when no rule holds.
QString mesajPrietenos(const QString& brut);
// Whether a friendly text stands for a connection problem (it begins with "Nu ajungem" or
// "Serverul răspunde").
bool problemaDeConexiune(const QString& prietenos);

} // namespace ui
