/*
 * Keeps a host cell's borrowed picture in step with the player it follows. urmareste() swaps the
 * listener and the picture, while aseaza() uses the geometry from loc(). The player is held
 * weakly, so following it does not prolong its life.
 */
#include "media/camera/imagine_jucator.h"

ImagineJucator::ImagineJucator(QWidget* gazda, std::function<void()> laSchimbare)
    : gazda_(gazda), laSchimbare_(std::move(laSchimbare))
{
}

ImagineJucator::~ImagineJucator() { lasa(); }

void ImagineJucator::lasa()
{
    if (imagine_) {
        imagine_->hide();
        imagine_->setParent(nullptr);
    }
    imagine_ = nullptr;
}

platforma::JucatorVideo* ImagineJucator::urmareste(const JucatorInregistrarePtr& j)
{
    urmarit_ = j;
    // Repeated calls for the same player keep the existing subscription; the callback is copied so
    // the next player can use it too.
    if (j.get() != ascultat_) {
        ascultat_ = j.get();
        if (j)
            j->asculta(gazda_, laSchimbare_);
    }
    QWidget* imagine = j ? j->imagine() : nullptr;
    if (imagine != imagine_) {
        // Must run before imagine_ is overwritten, because it detaches whatever imagine_ still
        // points to.
        lasa();
        imagine_ = imagine;
        if (imagine) {
            imagine->setParent(gazda_);
            imagine->lower();
        }
    }
    return j ? j->jucator() : nullptr;
}

void ImagineJucator::seteazaVizibila(bool vizibila)
{
    if (imagine_)
        imagine_->setVisible(vizibila);
}

bool ImagineJucator::vizibila() const { return imagine_ && imagine_->isVisibleTo(gazda_); }

QRect ImagineJucator::loc(QSizeF implicit) const
{
    const JucatorInregistrarePtr j = urmarit_.lock();
    platforma::JucatorVideo* p = j ? j->jucator() : nullptr;
    const QSize m = p ? p->stare().marime : QSize();
    const QSizeF aspect = m.isEmpty() ? implicit : QSizeF(m);
    // A 1920×1080 video in a 320×240 host becomes 320×180, placed at (0, 30).
    const QSizeF s = aspect.scaled(QSizeF(gazda_->size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((gazda_->width() - s.width()) / 2, (gazda_->height() - s.height()) / 2), s).toRect();
}

void ImagineJucator::aseaza(QSizeF implicit)
{
    if (imagine_)
        imagine_->setGeometry(loc(implicit));
}
