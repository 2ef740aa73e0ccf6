/*
 * Builds the Romanian texts of search by image for its settings, results and journal. Some are
 * fixed, some depend on a flag, and the rest are put together from the JSON of the state, a result
 * or a journal entry. Flags of the state are read through da, single values through json::text,
 * and the day count of the introduction through zileCi. The title and subtitle of a journal entry
 * are built separately but share one separator.
 */
#include "nucleu/cauta_imagine/texte_ci.h"

#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/cauta_imagine/setari_ci.h"
#include "nucleu/modele.h"

namespace ci {

namespace {
bool da(const QJsonObject& o, const char* cheie) { return json::adevarat(o.value(QLatin1String(cheie))); }
// Carries its own blanks, so the parts joined with it need none.
const QString punct = QStringLiteral(" · ");
} // namespace

QString titluSetari() { return QStringLiteral("Căutare după imagine"); }

QString introducere(const QJsonObject& stare)
{
    return QStringLiteral("Apeși pe o persoană sau pe o mașină dintr-o detecție, iar aplicația îți arată unde a mai "
                          "apărut pe camerele tale în ultimele ")
        + zileCi(stare) + QStringLiteral(" de zile. Comparăm forma și culorile, nu fața.");
}

QStringList puncte()
{
    return {QStringLiteral("Caută doar pe camerele contului tău, pe serverele noastre din România."),
            QStringLiteral("Doar tu, titularul contului, poți căuta. Fiecare căutare rămâne în jurnal."),
            QStringLiteral("Rezultatele sunt propuneri: verifică-le înainte să tragi o concluzie."),
            QStringLiteral("Poți opri oricând funcția; datele ei se șterg în 24 de ore.")};
}

QString notaTitular() { return QStringLiteral("Funcția o poate porni doar titularul contului (contul principal)."); }
QString notaModul() { return QStringLiteral("Căutarea după imagine face parte din modulul „Căutare inteligentă”."); }
QString vezModulul() { return QStringLiteral("Vezi modulul"); }
QString codModul() { return QStringLiteral("cautare"); }

// Both flags on give "Pornită pentru: vehicule și persoane"; with neither on, the text ends after
// the colon.
QString pornitaPentru(const QJsonObject& stare)
{
    QStringList feluri;
    if (da(stare, "vehicule"))
        feluri << QStringLiteral("vehicule");
    if (da(stare, "persoane"))
        feluri << QStringLiteral("persoane");
    return QStringLiteral("Pornită pentru: ") + feluri.join(QStringLiteral(" și "));
}

QString randJurnal() { return QStringLiteral("Jurnalul căutărilor"); }
QString notaSchimbare() { return QStringLiteral("Schimbi ce se caută: bifează mai jos și confirmă din nou."); }
QString antetFormular() { return QStringLiteral("PORNESC CĂUTAREA PENTRU"); }
QString vehicule() { return QStringLiteral("Vehicule"); }
QString persoane() { return QStringLiteral("Persoane"); }

QString notaDpia()
{
    return QStringLiteral("La instituțiile publice, persoanele se pornesc doar de Ostrel, după evaluarea de impact "
                          "(DPIA) a instituției.");
}

// `firma` changes only the wording: corpActivare sends one `accept_semnalizare` and does not say
// which variant was shown.
QString acordSemnalizare(bool firma)
{
    return firma ? QStringLiteral("Camerele mele sunt semnalizate cu panouri, iar angajații și vizitatorii sunt "
                                  "informați că imaginile pot fi căutate astfel.")
                 : QStringLiteral("Camerele mele sunt semnalizate cu panouri, iar oamenii filmați (familie, angajați, "
                                  "chiriași) sunt informați că imaginile pot fi căutate astfel.");
}

QString acordPolitica()
{
    return QStringLiteral("Am citit Politica de confidențialitate. Ca operator al camerelor, am un motiv legitim să "
                          "folosesc această căutare.");
}

QString linkPolitica() { return QStringLiteral("Politica de confidențialitate"); }
// Pairs with opresteSauNuAcum, which takes the same flag: when on, the form saves or switches off;
// when off, it starts or is left for later.
QString pornesc(bool activ) { return activ ? QStringLiteral("Salvez") : QStringLiteral("Pornesc"); }
QString opresteSauNuAcum(bool activ) { return activ ? QStringLiteral("Oprește") : QStringLiteral("Nu acum"); }
QString mesajPornita() { return QStringLiteral("Căutarea după imagine e pornită."); }
QString mesajOprita() { return QStringLiteral("Căutarea după imagine e oprită."); }
QString intrebareOprire() { return QStringLiteral("Oprești căutarea după imagine?"); }

// The 24 hours also stand in puncte() as a separate literal, so a change of that period must touch
// both texts.
QString textOprire()
{
    return QStringLiteral("Datele ei (vectorii pozelor) se șterg în cel mult 24 de ore. Jurnalul căutărilor rămâne 12 "
                          "luni.");
}

QString renunta() { return QStringLiteral("Renunță"); }
QString opreste() { return QStringLiteral("Oprește"); }

QString cautaUnde(bool persoana)
{
    return persoana ? QStringLiteral("Unde a mai apărut persoana") : QStringLiteral("Unde a mai apărut vehiculul");
}

QString notaRezultate()
{
    return QStringLiteral("Propuneri după formă și culori, nu după față. Verifică fiecare poză înainte să tragi o "
                          "concluzie. Căutarea a fost notată în jurnal.");
}

QString golRezultate(bool persoana)
{
    return persoana ? QStringLiteral("Nu am găsit persoana pe alte camere în ultimele 30 de zile.")
                    : QStringLiteral("Nu am găsit vehiculul pe alte camere în ultimele 30 de zile.");
}

// Only exactly 1 takes the singular noun; 0 reads "0 apariții posibile".
QString antetAparitii(qsizetype numar)
{
    return QString::number(numar) + u' ' + (numar == 1 ? QStringLiteral("apariție") : QStringLiteral("apariții"))
        + QStringLiteral(" posibile");
}

QString locRezultat(const QJsonObject& rezultat)
{
    const QString canal = json::text(rezultat.value(QLatin1String("canal_nume")));
    return canal.isEmpty() ? json::text(rezultat.value(QLatin1String("echipament_nume"))) : canal;
}

// The value is shown as json::text gives it, without the floor that culoareAsemanare applies to
// choose the colour.
QString textAsemanare(const QJsonObject& rezultat)
{
    return json::text(rezultat.value(QLatin1String("asemanare"))) + u'%';
}

QString jurnalNecitit() { return QStringLiteral("Jurnalul nu s-a putut citi."); }
QString jurnalGol() { return QStringLiteral("Nicio căutare încă."); }

// A missing or different `tinta` gives false, and titluIntrare then calls the entry "Vehicul".
bool intrarePersoana(const QJsonObject& intrare)
{
    return intrare.value(QLatin1String("tinta")) == QLatin1String("persoana");
}

// `rezultate` is written out as a single value here, while rezultateDin reads the key of that name
// in a search reply as a list.
QString titluIntrare(const QJsonObject& intrare)
{
    return (intrarePersoana(intrare) ? QStringLiteral("Persoană") : QStringLiteral("Vehicul")) + punct
        + json::text(intrare.value(QLatin1String("rezultate"))) + QStringLiteral(" rezultate");
}

QString subtitluIntrare(const QJsonObject& intrare, const CeasCamera& ceas)
{
    QStringList parti;
    const QJsonValue la = intrare.value(QLatin1String("la"));
    // An entry whose `la` is not a string simply loses its moment; the other parts still show.
    if (la.isString()) {
        QString t = la.toString();
        // indexOf gives -1 when there is no blank, so the check guards the index. A blank between
        // day and time becomes the "T" of the ISO form.
        const qsizetype blanc = t.indexOf(u' ');
        if (blanc >= 0)
            t[blanc] = u'T';
        // Day and time go in as one part, so they appear or are left out together. `ceas` serves
        // twice: its tz for reading the text, and the whole clock for the day title.
        if (const auto ora = citesteDataOra(t, ceas.tz))
            parti << ziTitlu(*ora, ceas) + punct + oraScurta(*ora);
    }
    parti << json::text(intrare.value(QLatin1String("cine")));
    const QString ev = json::text(intrare.value(QLatin1String("ev_id")));
    // The prefix is added only to a non-empty id; a bare "detecția #" would not be empty and would
    // survive the removal below.
    parti << (ev.isEmpty() ? QString() : QStringLiteral("detecția #") + ev);
    // Empty parts would leave doubled separators in the join. A null QString equals an empty one,
    // so both kinds go.
    parti.removeAll(QString());
    return parti.join(punct);
}

} // namespace ci
