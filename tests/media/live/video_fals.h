#pragma once
// Test helper: a video service whose controllers report whatever state the test gives them
// (`schimba`), for the live player's own clockwork on a clock moved by hand.
//
//   VideoFals v;
//   ServiciuVideo::configureaza(&v);
//   ... a player opens ...
//   v.ultim()->schimba([](auto& s) { s.initializat = true; });
#include "jucator_video.h"
#include "servicii.h"

#include <QList>
#include <QPointer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// A controller that reports what the test sets; it starts paused, like the real one.
class JucatorFals : public platforma::JucatorVideo {
public:
    explicit JucatorFals(QObject* parinte) : JucatorVideo(parinte), imagine_(new QWidget) {}
    ~JucatorFals() override { delete imagine_.data(); }
    const platforma::StareVideo& stare() const override { return s_; }
    void deschide(const QUrl& a, const platforma::OptiuniDeschidere&) override { adresa_ = a; }
    QUrl adresa() const override { return adresa_; }
    void reda() override { schimba([](auto& s) { s.reda = true; }); }
    void pauza() override { schimba([](auto& s) { s.reda = false; }); }
    void cauta(qint64) override {}
    void setVolum(double v) override { volum = v; }
    void setViteza(double) override {}
    void setBucla(bool) override {}
    QWidget* imagine() override { return imagine_; }
    void arataParte(const QRectF&) override {}
    QImage cadru() override { return {}; }
    qint64 cadreDesenate() const override { return 0; }
    QString randare() const override { return u"software"_s; }
    QString decodor() const override { return u"software"_s; }

    template <class F> void schimba(F f)
    {
        platforma::StareVideo n = s_;
        f(n);
        if (n == s_)
            return;
        s_ = n;
        Q_EMIT schimbat();
    }
    double volum = -1;

private:
    platforma::StareVideo s_;
    QUrl adresa_;
    QPointer<QWidget> imagine_;
};

class VideoFals : public platforma::Video {
public:
    bool disponibil() const override { return true; }
    platforma::JucatorVideo* creeazaJucator(QObject* parinte, Randare, Folosire) override
    {
        auto* j = new JucatorFals(parinte);
        create.append(j);
        return j;
    }
    JucatorFals* ultim() const { return create.isEmpty() ? nullptr : create.last().data(); }
    QList<QPointer<JucatorFals>> create;
};

} // namespace
