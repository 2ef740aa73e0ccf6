/*
 * Turns events into finished rows once, when they are appended, and from then on answers the view
 * out of those stored strings. `adauga` drops the events already held, makes the texts with the
 * static text functions and `intern`, and inserts the rows between the model's begin and end
 * calls. `randuri_` and `index_` have to change together: rows are only appended or all cleared,
 * so a row number in `index_` stays right until `goleste`.
 */
#include "desktop/evenimente/model_evenimente_pc.h"

#include "desktop/tema_pc.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "ui/text.h"

ModelEvenimentePC::ModelEvenimentePC(QHash<QString, CameraPtr> camere, CeasCamera ceas, QObject* parinte)
    : QAbstractTableModel(parinte)
    , camere_(std::move(camere))
    , ceas_(ceas)
{
}

int ModelEvenimentePC::rowCount(const QModelIndex& parinte) const { return parinte.isValid() ? 0 : int(randuri_.size()); }

int ModelEvenimentePC::columnCount(const QModelIndex& parinte) const { return parinte.isValid() ? 0 : numarColoane; }

QVariant ModelEvenimentePC::data(const QModelIndex& index, int rol) const
{
    // A valid QModelIndex has a row and a column of at least 0, so only the upper bounds need
    // checking.
    if (!index.isValid() || index.row() >= randuri_.size() || index.column() >= numarColoane)
        return {};
    const Rand& r = randuri_.at(index.row());
    if (rol == Qt::DisplayRole)
        return r.texte[index.column()];
    if (rol == Qt::ToolTipRole) // a tooltip would read backend text as markup
        return ui::indiciuSimplu(r.texte[index.column()]);
    if (rol == rolClasa)
        return r.clasa;
    if (rol == rolId)
        return r.ev->id();
    return {};
}

QVariant ModelEvenimentePC::headerData(int sectiune, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    // Must stay in the order of `Coloana`; a column added to the enum without its title here would
    // show an empty header.
    static const QString titluri[numarColoane] {QStringLiteral("ORA"), QStringLiteral("TIP"), QStringLiteral("CAMERĂ"),
                                                QStringLiteral("DETALII"), QStringLiteral("CLIP")};
    return sectiune >= 0 && sectiune < numarColoane ? QVariant(titluri[sectiune]) : QVariant();
}

int ModelEvenimentePC::adauga(const QList<EvenimentPtr>& evenimente)
{
    QList<Rand> noi;
    // Catches an id repeated within the same reply, which `index_` cannot know yet; only the keys
    // matter, not the 0 stored.
    QHash<qint64, int> vazute;
    for (const EvenimentPtr& e : evenimente) {
        if (!e || index_.contains(e->id()) || vazute.contains(e->id()))
            continue;
        vazute.insert(e->id(), 0);
        Rand r;
        r.ev = e;
        // Class, type and camera texts repeat from row to row, so they are interned; times and
        // details go in directly.
        r.clasa = intern(e->clasa());
        r.texte[ora] = oraText(e->ora(ceas_));
        r.texte[tip] = intern(textTip(r.clasa));
        r.texte[camera] = intern(textCamera(*e, camere_.value(e->camera())));
        r.texte[detalii] = textDetalii(*e);
        r.texte[clip] = textClip(*e);
        noi << std::move(r);
    }
    if (noi.isEmpty())
        return 0;
    const int primul = int(randuri_.size());
    // The last row is inclusive: with 200 rows held and 97 new ones, the range is 200 to 296. An
    // empty range is not allowed here, hence the early return above.
    beginInsertRows({}, primul, primul + int(noi.size()) - 1);
    for (Rand& r : noi) {
        // Before the append, the size is the very row this event is about to take; the id also has
        // to be read before `r` is moved from.
        index_.insert(r.ev->id(), int(randuri_.size()));
        randuri_ << std::move(r);
    }
    endInsertRows();
    return int(noi.size());
}

// Returns the held copy, whose character data QString shares. Once 256 texts are held, a new one
// comes back unchanged, merely unshared.
QString ModelEvenimentePC::intern(const QString& t)
{
    auto it = interne_.constFind(t);
    if (it != interne_.constEnd())
        return *it;
    if (interne_.size() < 256) // a table of backend texts never makes the set grow without bound
        interne_.insert(t);
    return t;
}

void ModelEvenimentePC::goleste()
{
    beginResetModel();
    randuri_.clear();
    // Ids left behind here would make `adauga` refuse the same events when they are read again.
    index_.clear();
    interne_.clear();
    endResetModel();
}

EvenimentPtr ModelEvenimentePC::eveniment(int rand) const
{
    return rand >= 0 && rand < randuri_.size() ? randuri_.at(rand).ev : nullptr;
}

QString ModelEvenimentePC::text(int rand, Coloana c) const
{
    return rand >= 0 && rand < randuri_.size() && c < numarColoane ? randuri_.at(rand).texte[c] : QString();
}

QString ModelEvenimentePC::textTip(const QString& clasa)
{
    const QString e = etichetaClasa(clasa);
    return e.isEmpty() ? QStringLiteral("Eveniment") : e;
}

QString ModelEvenimentePC::textCamera(const Eveniment& ev, const CameraPtr& cam)
{
    // A found record's name is used even when it is empty; the event's own names serve only when
    // there is no record.
    if (cam)
        return cam->nume();
    const QString canal = ev.canalNume();
    return canal.isEmpty() ? ev.echipNume() : canal;
}

QString ModelEvenimentePC::textDetalii(const Eveniment& ev)
{
    const QString ai = ev.aiDescriere();
    const QString placuta = ev.placuta();
    if (!ai.isEmpty())
        return placuta.isEmpty() ? ai : placuta + QStringLiteral(" · ") + ai;
    if (!placuta.isEmpty())
        return QStringLiteral("Număr: ") + placuta;
    return ev.descriere();
}

QString ModelEvenimentePC::textClip(const Eveniment& ev)
{
    return ev.clip().isEmpty() ? QStringLiteral("—") : QStringLiteral("15 s");
}

#include "moc_model_evenimente_pc.cpp"
