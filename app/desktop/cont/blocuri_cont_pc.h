#pragma once
// What the account's desktop pages ("Plăți", "Documente") share besides the money text
// (nucleu/cont/texte_cont.h):
// - `_data(text)`: an ISO date or date-time shown as DD.MM.YYYY (ziText), by the day written
//   in the text; any other text (empty included) unchanged;
// - `_deschideUrl(adresa)`: opens a document or payment address in the user's browser. An
//   empty address does nothing. The address is backend text: only https with a host leaves the
//   program; anything else, and a failed launch, is reported under "PC: deschiderea unui
//   document" without its query and never shown to the user;
// - `_Sectiune(titlu)`: a section heading, the title in small bold grey capitals;
// - the pieces both pages are built of: a plain-text label in its own colour, the spinner and
//   error bodies, and the swap of a page's body.
#include <QColor>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <QCoro/QCoroTask>

class QLabel;
class QScrollArea;
class QVBoxLayout;

QString _data(const QString& text);
QCoro::Task<> _deschideUrl(QString adresa);
QLabel* _Sectiune(const QString& titlu);

// A colour as the style sheets write it, with its opacity: "rgba(r, g, b, a)".
QString cssCuloare(const QColor& c);
// A plain-text label of `marime` pixels in `culoare`, wrapping when `randuri`.
QLabel* etichetaCont(const QString& text, quint32 culoare, qreal marime, int greutate = 400, bool randuri = false);
// The body while the first load runs: the brand-red spinner, centred ("incarcare").
QWidget* corpIncarcare();
// The body of a failed load: the standard error card with `text`, centred ("eroare").
QWidget* corpEroare(const QString& text);
// Puts `nou` in `gazda` in place of `corp` and shows it at once; the old body may be handling
// the event that led here, so it is hidden now and deleted after the event.
void inlocuiesteCorp(QVBoxLayout* gazda, QWidget*& corp, QWidget* nou);
// A frameless vertical scroll area named `nume` around `interior`, over the page's background.
QScrollArea* derulareCont(const QString& nume, QWidget* interior);

// Plain text on at most two lines, the second cut with an ellipsis when the text goes on; its
// property "text" holds the whole text.
class DouaRanduri : public QWidget {
public:
    DouaRanduri(const QString& text, quint32 culoare, qreal marime);
    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int latime) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The lines shown at `latime`: the text wrapped at word boundaries, at most two, the second
    // ending in "…" when more was left.
    QStringList randuri(int latime) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QColor culoare_;
};
