/*
 * Holds the event list as one flat list of prepared rows. Each page is first built aside, headings
 * included, then spliced in as a single insertion ahead of the trailing "Mai vechi" row. ultimaZi_
 * carries the last heading from page to page, and mai_ is true exactly while the trailing row
 * exists, which the index arithmetic relies on. Changes to the rows go between the model's begin
 * and end calls, so that attached views stay in step.
 */
#include "ecrane/evenimente/model_lista_evenimente.h"

ModelListaEvenimente::ModelListaEvenimente(CeasCamera ceas, QObject* parinte) : QAbstractListModel(parinte), ceas_(ceas) {}

int ModelListaEvenimente::rowCount(const QModelIndex& parinte) const
{
    // A flat list: only the invisible root has rows, an item has none.
    return parinte.isValid() ? 0 : int(randuri_.size());
}

QVariant ModelListaEvenimente::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || index.row() >= randuri_.size())
        return {};
    const Rand& r = randuri_[index.row()];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (r.fel == Fel::Mai)
            return QStringLiteral("Mai vechi");
        return r.fel == Fel::Eveniment ? r.titlu + QStringLiteral(", ") + r.subtitlu : r.titlu;
    case rolFel:
        return int(r.fel);
    case rolId:
        // Headings and the "Mai vechi" row carry no event and answer 0.
        return r.ev ? r.ev->id() : qint64(0);
    default:
        return {};
    }
}

ModelListaEvenimente::Rand ModelListaEvenimente::randEveniment(const EvenimentPtr& ev, const CeasCamera& ceas)
{
    Rand r;
    r.fel = Fel::Eveniment;
    r.ev = ev;
    const QString persoana = ev->persoana();
    r.titlu = persoana.isEmpty() ? ev->descriere() : persoana + QStringLiteral(" · ") + ev->descriere();
    const QString canal = ev->canalNume();
    r.subtitlu = oraScurta(ev->ora(ceas)) + QStringLiteral(" · ") + (canal.isEmpty() ? ev->echipNume() : canal);
    const QString tinta = ev->tinta();
    r.icon = iconEveniment(ev->categorie(), tinta);
    r.brand = !tinta.isEmpty();
    const QString foto = ev->foto();
    if (!foto.isEmpty()) {
        r.fata = ev->fata();
        r.foto = r.fata ? foto : ev->fotoMic();
    }
    r.clip = !ev->clip().isEmpty();
    r.acces = ev->obiect().value(QLatin1String("acces")).isObject();
    return r;
}

void ModelListaEvenimente::adauga(const QList<EvenimentPtr>& evenimente)
{
    QList<Rand> noi;
    noi.reserve(evenimente.size() + 2);
    QString zi = ultimaZi_;
    for (const EvenimentPtr& ev : evenimente) {
        if (!ev)
            continue;
        const QString z = ziTitlu(ev->ora(ceas_), ceas_);
        // After a last heading A, events of days A, A, B give four rows: event, event, heading B,
        // event.
        if (z != zi) {
            Rand h;
            h.fel = Fel::Zi;
            h.titlu = z.toUpper();
            noi.append(std::move(h));
            zi = z;
        }
        noi.append(randEveniment(ev, ceas_));
        noi.last().actiuni = areActiuni_ && areActiuni_(ev);
    }
    if (noi.isEmpty())
        return;
    // With 5 rows, the last being "Mai vechi", 3 new rows take places 4 to 6 and the trailing row
    // moves to 7.
    const int prim = int(randuri_.size()) - (mai_ ? 1 : 0);
    beginInsertRows({}, prim, prim + int(noi.size()) - 1);
    for (Rand& r : noi) {
        if (r.fel == Fel::Eveniment)
            ++evenimente_;
    }
    // Opens the gap with blank rows first, so the tail shifts once, then moves the prepared rows
    // into it.
    randuri_.insert(prim, noi.size(), Rand {});
    std::move(noi.begin(), noi.end(), randuri_.begin() + prim);
    ultimaZi_ = zi;
    endInsertRows();
}

void ModelListaEvenimente::goleste()
{
    // No rows also means no trailing row and no last heading, so there is nothing else to reset.
    if (randuri_.isEmpty())
        return;
    beginResetModel();
    randuri_.clear();
    ultimaZi_.clear();
    evenimente_ = 0;
    mai_ = false;
    endResetModel();
}

void ModelListaEvenimente::seteazaMai(bool mai)
{
    // Keeps the trailing row single, and on removal guarantees that the last row is that one.
    if (mai == mai_)
        return;
    const int n = int(randuri_.size());
    if (mai) {
        beginInsertRows({}, n, n);
        Rand r;
        r.fel = Fel::Mai;
        randuri_.append(std::move(r));
        mai_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, n - 1, n - 1);
        randuri_.removeLast();
        mai_ = false;
        endRemoveRows();
    }
}

#include "moc_model_lista_evenimente.cpp"
