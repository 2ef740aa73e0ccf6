#pragma once
// Test helper: the real video service (libmpv) with every player wrapped so that the test can
// read back what the application asked of it: the options of each opened address and every
// volume set. Everything else goes to the real player unchanged, which plays the stream.
//
//   VideoUrmarit video;                       // video.initVideo() once
//   ServiciuVideo::configureaza(&video);
//   ... JucatorUrmarit* j = video.ultim(); j->optiuni, j->volume ...
#include "jucator_video.h"
#include "servicii.h"
#include "video_mpv.h"

#include <QList>
#include <QPointer>

class JucatorUrmarit : public platforma::JucatorVideo {
public:
    JucatorUrmarit(platforma::JucatorVideo* real, QObject* parinte) : JucatorVideo(parinte), real_(real)
    {
        real_->setParent(this);
        connect(real_, &JucatorVideo::schimbat, this, &JucatorVideo::schimbat);
    }
    const platforma::StareVideo& stare() const override { return real_->stare(); }
    void deschide(const QUrl& a, const platforma::OptiuniDeschidere& o) override
    {
        optiuni << o;
        real_->deschide(a, o);
    }
    QUrl adresa() const override { return real_->adresa(); }
    void reda() override { real_->reda(); }
    void pauza() override { real_->pauza(); }
    void cauta(qint64 ms) override { real_->cauta(ms); }
    void setVolum(double v) override
    {
        volume << v;
        real_->setVolum(v);
    }
    void setViteza(double v) override { real_->setViteza(v); }
    void setBucla(bool b) override { real_->setBucla(b); }
    QWidget* imagine() override { return real_->imagine(); }
    void arataParte(const QRectF& p) override { real_->arataParte(p); }
    QImage cadru() override { return real_->cadru(); }
    qint64 cadreDesenate() const override { return real_->cadreDesenate(); }
    QString randare() const override { return real_->randare(); }
    QString decodor() const override { return real_->decodor(); }

    QList<platforma::OptiuniDeschidere> optiuni; // of every deschide(), in order
    QList<double> volume;                        // every volume set, in order

private:
    platforma::JucatorVideo* real_;
};

class VideoUrmarit : public platforma::Video {
public:
    bool disponibil() const override { return real_.disponibil(); }
    void initVideo() override { real_.initVideo(); }
    platforma::JucatorVideo* creeazaJucator(QObject* parinte, Randare randare, Folosire folosire) override
    {
        platforma::JucatorVideo* r = real_.creeazaJucator(nullptr, randare, folosire);
        if (!r)
            return nullptr;
        auto* j = new JucatorUrmarit(r, parinte);
        create << j;
        return j;
    }
    // The players made, in order (null once deleted).
    QList<QPointer<JucatorUrmarit>> create;

private:
    platforma::VideoMpv real_;
};
