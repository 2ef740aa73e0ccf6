/*
 * Turns an AI tag code into a label and an icon kind through one constant hash, and computes both
 * for a code outside it. A call does one lookup and returns a TagAi by value, so the caller owns
 * its copy. The only shared state is the table, which is not changed after it is built, so calls
 * need no order between them.
 */
#include "nucleu/evenimente/taguri_ai.h"

#include <QHash>

// The match is exact, with no trimming or change of case: "taxi" finds its entry, while "Taxi" or
// " taxi" takes the fallback and shows itself as sent.
TagAi tagAi(const QString& tag)
{
    // Filled on the first call and kept for the life of the program. Keys are plain ASCII codes,
    // labels carry the Romanian diacritics. Keys must stay unique, but icons may repeat: "curier"
    // and "utilitar" share one, as do "pieton" and "persoana".
    static const QHash<QString, TagAi> tabel {
        {QStringLiteral("persoana"), {QStringLiteral("persoană"), IconTag::persoana}},
        {QStringLiteral("grup"), {QStringLiteral("mai multe persoane"), IconTag::grup}},
        {QStringLiteral("vehicul"), {QStringLiteral("vehicul"), IconTag::vehicul}},
        {QStringLiteral("bicicleta"), {QStringLiteral("bicicletă"), IconTag::bicicleta}},
        {QStringLiteral("motocicleta"), {QStringLiteral("motocicletă"), IconTag::motocicleta}},
        {QStringLiteral("animal"), {QStringLiteral("animal"), IconTag::animal}},
        {QStringLiteral("colet"), {QStringLiteral("colet"), IconTag::colet}},
        {QStringLiteral("la_usa"), {QStringLiteral("la ușă"), IconTag::usa}},
        {QStringLiteral("in_curte"), {QStringLiteral("în curte"), IconTag::curte}},
        {QStringLiteral("pe_strada"), {QStringLiteral("pe stradă"), IconTag::strada}},
        {QStringLiteral("parcare"), {QStringLiteral("parcare"), IconTag::parcare}},
        {QStringLiteral("noapte"), {QStringLiteral("noapte"), IconTag::luna}},
        {QStringLiteral("imagine_neclara"), {QStringLiteral("imagine neclară"), IconTag::neclar}},
        {QStringLiteral("intemperii"), {QStringLiteral("ploaie / ceață"), IconTag::picatura}},
        {QStringLiteral("umbra_lumina"), {QStringLiteral("umbre / lumini"), IconTag::orizont}},
        {QStringLiteral("vegetatie"), {QStringLiteral("vegetație"), IconTag::copac}},
        {QStringLiteral("contra_lumina"), {QStringLiteral("contra-lumină"), IconTag::soare}},
        {QStringLiteral("remorca"), {QStringLiteral("remorcă"), IconTag::remorca}},
        {QStringLiteral("taxi"), {QStringLiteral("taxi"), IconTag::taxi}},
        {QStringLiteral("utilitar"), {QStringLiteral("utilitar"), IconTag::utilitar}},
        {QStringLiteral("girofar"), {QStringLiteral("girofar"), IconTag::girofar}},
        {QStringLiteral("placuta_murdara"), {QStringLiteral("plăcuță murdară"), IconTag::dreptunghi}},
        {QStringLiteral("placuta_straina"), {QStringLiteral("număr străin"), IconTag::steag}},
        {QStringLiteral("copil"), {QStringLiteral("copil"), IconTag::copil}},
        {QStringLiteral("fata_acoperita"), {QStringLiteral("față acoperită"), IconTag::masca}},
        {QStringLiteral("la_poarta"), {QStringLiteral("la poartă"), IconTag::gard}},
        {QStringLiteral("interior"), {QStringLiteral("interior"), IconTag::usaCamera}},
        {QStringLiteral("infrarosu"), {QStringLiteral("infraroșu"), IconTag::albNegru}},
        {QStringLiteral("insecta_lentila"), {QStringLiteral("insectă pe lentilă"), IconTag::insecta}},
        {QStringLiteral("curier"), {QStringLiteral("curier"), IconTag::utilitar}},
        {QStringLiteral("suspect"), {QStringLiteral("comportament suspect"), IconTag::suspect}},
        {QStringLiteral("pieton"), {QStringLiteral("pieton"), IconTag::persoana}},
        {QStringLiteral("biciclist"), {QStringLiteral("biciclist"), IconTag::bicicleta}},
        {QStringLiteral("avariat"), {QStringLiteral("avariat"), IconTag::avariat}},
        {QStringLiteral("incarcatura"), {QStringLiteral("încărcătură"), IconTag::colet}},
    };
    // An iterator tells a missing tag from a found one. A plain value() would return a zeroed
    // TagAi for a missing tag, whose icon would read as IconTag::persoana, the enum's first
    // member.
    const auto i = tabel.constFind(tag);
    if (i != tabel.constEnd())
        return *i;
    // replace() edits in place and `tag` is const, so a copy is edited. For example
    // "poarta_deschisa" gives "poarta deschisa" with the outline icon.
    return {QString(tag).replace(u'_', u' '), IconTag::contur};
}
