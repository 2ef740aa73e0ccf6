#include "ecrane/cont/corp_refacut.h"

#include "ecrane/cont/eticheta_cont.h"
#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

QPushButton* butonDa(const QString& text)
{
    QPushButton* b = ui::butonPlin(text, 110, 44);
    b->setObjectName(QStringLiteral("da"));
    QObject::connect(b, &QPushButton::clicked, b, [b] { ui::Navigator::inchide(b, true); });
    return b;
}

QPushButton* butonRenunta()
{
    QPushButton* b = ui::butonText(QStringLiteral("Renunță"));
    b->setObjectName(QStringLiteral("renunta"));
    QObject::connect(b, &QPushButton::clicked, b, [b] { ui::Navigator::inchide(b, false); });
    return b;
}

QWidget* randBifa(const QString& titlu, const QString& subtitlu, bool bifat, const QString& cheie,
                  std::function<void(bool)> laSchimbare, int indent)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(indent, 0, 0, 0);
    l->setSpacing(0);
    auto* b = new QCheckBox(titlu);
    b->setObjectName(QStringLiteral("camera"));
    b->setProperty("cheie", cheie);
    b->setChecked(bifat);
    QObject::connect(b, &QCheckBox::toggled, b, [f = std::move(laSchimbare)](bool da) { f(da); });
    l->addWidget(b);
    if (!subtitlu.isEmpty()) {
        QLabel* s = etichetaNumita(subtitlu, ui::stil(12, 400, 0, ui::kMut()), "subtitlu");
        s->setContentsMargins(26, 0, 0, 0);
        l->addWidget(s);
    }
    return w;
}

// A scrolling area as tall as its content, at most what the window leaves for it.
class CorpRefacut::Derulare final : public QScrollArea {
public:
    Derulare(bool dialog, double parte) : dialog_(dialog), parte_(parte) {}
    QSize sizeHint() const override
    {
        const QSize c = widget() ? widget()->sizeHint() : QSize();
        const int fereastra = window() ? window()->height() : 800;
        const int loc = dialog_ ? std::max(160, fereastra - 240) : std::max(160, int(fereastra * parte_) - 120);
        // Wrapped texts are as tall as the width they get, not as their own hint says.
        const int latime = dialog_ ? CorpRefacut::latimeDialog - 48 : std::max(width(), 300);
        const int inaltime = widget() && widget()->hasHeightForWidth() ? widget()->heightForWidth(latime) : c.height();
        return {dialog_ ? latime : c.width(), std::min(inaltime + 2, loc)};
    }

private:
    bool dialog_;
    double parte_;
};

CorpRefacut* CorpRefacut::dialog(const QString& titlu, Constructor c)
{
    auto* d = new CorpRefacut(true, 0, std::move(c));
    static_cast<QVBoxLayout*>(d->layout())->insertWidget(0, etichetaNumita(titlu, ui::stil(18, 800, 0, ui::kTxt()), "titluDialog"));
    return d;
}

CorpRefacut* CorpRefacut::foaie(double parteFereastra, Constructor c)
{
    return new CorpRefacut(false, parteFereastra, std::move(c));
}

CorpRefacut::CorpRefacut(bool dialog, double parte, Constructor c) : constructor_(std::move(c)), dialog_(dialog)
{
    setObjectName(dialog ? QStringLiteral("dialogPlata") : QStringLiteral("foaiePlata"));
    auto* l = new QVBoxLayout(this);
    if (dialog) {
        setProperty("rol", QStringLiteral("dialog"));
        setFixedWidth(latimeDialog);
        l->setContentsMargins(24, 24, 24, 18);
    } else {
        l->setContentsMargins(20, 4, 20, 16);
    }
    l->setSpacing(14);
    derulare_ = new Derulare(dialog, parte);
    derulare_->setWidgetResizable(true);
    derulare_->setFrameShape(QFrame::NoFrame);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No background of its own: the card or the sheet shows through. The keyboard goes to the
    // controls inside, which the area brings into view, never to the area itself.
    derulare_->viewport()->setAutoFillBackground(false);
    derulare_->setFocusPolicy(Qt::NoFocus);
    l->addWidget(derulare_, 1);
    actiuni_ = new QWidget;
    l->addWidget(actiuni_);
    refa();
}

void CorpRefacut::refaDupa()
{
    QPointer<CorpRefacut> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (eu)
            eu->refa();
    });
}

void CorpRefacut::refa()
{
    // What had the focus, to give it back to its twin in the new body.
    QWidget* f = focusWidget();
    const QString numeFocus = f && isAncestorOf(f) ? f->objectName() : QString();
    const QVariant cheieFocus = f ? f->property("cheie") : QVariant();
    const int pozitie = derulare_->verticalScrollBar()->value();

    if (QWidget* vechi = derulare_->takeWidget()) {
        vechi->hide();
        vechi->deleteLater();
    }
    for (QObject* c : actiuni_->children())
        if (c->isWidgetType()) {
            auto* w = static_cast<QWidget*>(c);
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
    delete actiuni_->layout();
    auto* corp = new QWidget;
    auto* col = new QVBoxLayout(corp);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    derulare_->setWidget(corp);
    corp->setAutoFillBackground(false); // setWidget turns it on
    auto* act = new QHBoxLayout(actiuni_);
    act->setContentsMargins(0, 0, 0, 0);
    act->setSpacing(8);
    if (dialog_)
        act->addStretch();
    constructor_(this, col, act);
    col->addStretch();
    // The keyboard goes through the column's controls in order, then on to the actions.
    QList<QWidget*> ordine;
    for (QWidget* parte : {corp, actiuni_})
        for (QWidget* w : parte->findChildren<QWidget*>())
            if (w->focusPolicy() & Qt::TabFocus)
                ordine << w;
    for (qsizetype i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);
    // A dialog or a sheet follows its new height.
    derulare_->updateGeometry();
    updateGeometry();
    QPointer<QScrollArea> d(derulare_);
    QTimer::singleShot(0, derulare_, [d, pozitie] {
        if (d)
            d->verticalScrollBar()->setValue(pozitie);
    });
    // The new controls show once the current events are over; the focus follows them then.
    if (!numeFocus.isEmpty())
        QTimer::singleShot(0, corp, [corp, numeFocus, cheieFocus] {
            for (QWidget* w : corp->findChildren<QWidget*>(numeFocus))
                if (w->property("cheie") == cheieFocus && w->isVisible()) {
                    w->setFocus(Qt::TabFocusReason);
                    return;
                }
        });
}
