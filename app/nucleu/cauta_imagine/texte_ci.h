#pragma once
// The texts of search by image, exactly as the user reads them, and the ones built from the
// state, a result or a journal entry. Pure functions.
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct CeasCamera;

namespace ci {

// ---- the settings screen ----
QString titluSetari();                          // "Căutare după imagine"
QString introducere(const QJsonObject& stare);  // with `zile` (30 when absent)
QStringList puncte();                           // the four points
QString notaTitular();                          // the holder-only note
QString notaModul();                            // the module offer
QString vezModulul();                           // its button
QString codModul();                             // "cautare"
// "Pornită pentru: " and the searched kinds joined by " și " ("vehicule", then "persoane").
QString pornitaPentru(const QJsonObject& stare);
QString randJurnal();                           // "Jurnalul căutărilor"
QString notaSchimbare();
QString antetFormular();                        // "PORNESC CĂUTAREA PENTRU"
QString vehicule();                             // "Vehicule"
QString persoane();                             // "Persoane"
QString notaDpia();
QString acordSemnalizare(bool firma);
QString acordPolitica();
QString linkPolitica();                         // "Politica de confidențialitate"
QString pornesc(bool activ);                    // "Salvez" / "Pornesc"
QString opresteSauNuAcum(bool activ);           // "Oprește" / "Nu acum"
QString mesajPornita();
QString mesajOprita();
QString intrebareOprire();                      // the dialog's title
QString textOprire();                           // the dialog's text
QString renunta();                              // "Renunță"
QString opreste();                              // "Oprește"

// ---- the buttons and the results ----
QString cautaUnde(bool persoana);               // "Unde a mai apărut persoana" / "… vehiculul"
QString notaRezultate();                        // the tinted note above the results
QString golRezultate(bool persoana);
// The count header: the count, " ", "apariție" (1) or "apariții", " posibile".
QString antetAparitii(qsizetype numar);
// A result's place: the raw `canal_nume` when not empty, else the raw `echipament_nume`.
QString locRezultat(const QJsonObject& rezultat);
// The similarity text: the raw `asemanare` followed by "%" ("%" alone when missing).
QString textAsemanare(const QJsonObject& rezultat);

// ---- the journal ----
QString jurnalNecitit();                        // "Jurnalul nu s-a putut citi."
QString jurnalGol();                            // "Nicio căutare încă."
// "Persoană" or "Vehicul", " · ", `rezultate`, " rezultate".
QString titluIntrare(const QJsonObject& intrare);
// The parts joined by " · ", empty ones left out: the day title, " · " and short time of `la`
// (read after its first blank becomes "T"; left out when unreadable), `cine`, and "detecția #"
// followed by `ev_id`.
QString subtitluIntrare(const QJsonObject& intrare, const CeasCamera& ceas);
// Whether the entry is a person search (`tinta` is "persoana").
bool intrarePersoana(const QJsonObject& intrare);

} // namespace ci
