#pragma once
// What the account's desktop pages ("Plăți", "Documente") share besides the money text
// (nucleu/cont/texte_cont.h):
// - `_data(text)`: an ISO date or date-time shown as DD.MM.YYYY (ziText), by the day written
//   in the text; any other text (empty included) unchanged;
// - `_deschideUrl(adresa)`: opens a document or payment address in the user's browser. An
//   empty address does nothing. The address is backend text: only https with a host leaves the
//   program; anything else, and a failed launch, is reported under "PC: deschiderea unui
//   document" without its query and never shown to the user;
// - `_Sectiune(titlu)`: a section heading, the title in small bold grey capitals.
#include <QString>

#include <QCoro/QCoroTask>

class QLabel;

QString _data(const QString& text);
QCoro::Task<> _deschideUrl(QString adresa);
QLabel* _Sectiune(const QString& titlu);
