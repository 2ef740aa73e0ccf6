#include "ecrane/camera/prezentare_redare.h"

#include "ecrane/camera/fragment_dialog.h"
#include "ecrane/camera/playback_screen.h"
#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/neprinse.h"
#include "ui/incarcare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

// The black 16:9 box: the picture fills it, the spinner and the message sit in its middle.
class PrezentareRedare::Cutie : public QWidget {
public:
    explicit Cutie(PrezentareRedare& p) : p_(p)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {440, 248}; }
    QSize minimumSizeHint() const override { return {160, 90}; }
    void aseaza()
    {
        if (p_.imagine_)
            p_.imagine_->setGeometry(rect());
        const QSize s = p_.spinner_->size();
        p_.spinner_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
        const int margine = 20;
        const int latime = std::max(0, width() - 2 * margine);
        const int inaltime = p_.mesaj_->heightForWidth(latime);
        p_.mesaj_->setGeometry(margine, (height() - inaltime) / 2, latime, inaltime);
    }

protected:
    void resizeEvent(QResizeEvent*) override { aseaza(); }
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), Qt::black); }

private:
    PrezentareRedare& p_;
};

PrezentareRedare::PrezentareRedare(PlaybackScreenState_& stare, QWidget* parinte)
    : ui::Pagina(stare.camera() ? stare.camera()->nume() : QString(), {}, parinte), stare_(stare)
{
    cutie_ = new Cutie(*this);
    cutie_->setObjectName(QStringLiteral("cutieVideo"));
    spinner_ = new ui::Incarcare(34, {}, cutie_);
    spinner_->hide();
    mesaj_ = ui::etichetaText(QString(), ui::stil(14, 500, 0, Qt::white), Qt::AlignCenter);
    mesaj_->setParent(cutie_);
    mesaj_->setObjectName(QStringLiteral("mesajVideo"));
    mesaj_->setWordWrap(true);
    mesaj_->hide();
    adauga(cutie_);
    blocheaza_ = new QPushButton(QStringLiteral("Blochează"));
    blocheaza_->setObjectName(QStringLiteral("blocheaza"));
    blocheaza_->setProperty("rol", QStringLiteral("contur"));
    blocheaza_->setIcon(ui::iconDin(pictogramaFragment(), ui::kTxt(), 18));
    blocheaza_->setCursor(Qt::PointingHandCursor);
    blocheaza_->setMinimumHeight(40);
    blocheaza_->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 0 16px;"
                                             " color: %2; font-weight: 700; background: transparent; }")
                                  .arg(ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kTxt())));
    connect(blocheaza_, &QPushButton::clicked, this, [this] { neasteptat(deschideFragment()); });
    adauga(blocheaza_);
    connect(&stare_, &PlaybackScreenState_::schimbat, this, &PrezentareRedare::reconstruieste);
    reconstruieste();
}

void PrezentareRedare::reconstruieste()
{
    QWidget* imagine = stare_.player() ? stare_.player()->imagine() : nullptr;
    if (imagine != imagine_) {
        imagine_ = imagine;
        if (imagine) {
            imagine->setParent(cutie_);
            imagine->lower();
            imagine->show();
        }
    }
    const bool mesaj = stare_.eroare().has_value();
    mesaj_->setText(stare_.eroare().value_or(QString()));
    mesaj_->setVisible(mesaj);
    spinner_->setVisible(stare_.seIncarca() && !mesaj);
    if (imagine_)
        imagine_->setVisible(!mesaj);
    blocheaza_->setVisible(!stare_.live() && stare_.camera() && inregistrari::fragmentPosibil(*stare_.camera()));
    spinner_->raise();
    mesaj_->raise();
    cutie_->aseaza();
}

QWidget* PrezentareRedare::cutie() const { return cutie_; }

QCoro::Task<> PrezentareRedare::deschideFragment()
{
    QPointer<PrezentareRedare> eu(this);
    QString start = stare_.zi()._start(stare_.secunda());
    if (start.endsWith(u'Z'))
        start.chop(1);
    const CameraPtr camera = stare_.camera();
    const CeasCamera ceas {&stare_.ceas(), stare_.zi().tz()};
    const bool facut = co_await fragmentDialog(this, camera, start, ceas);
    if (eu && facut)
        co_await stare_.zi()._incarcaSegmente();
}
