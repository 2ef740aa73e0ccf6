#pragma once
// Test helper: a microphone capture whose microphone opens and stays silent, so that a talk
// starts and nothing needs to be sent.
//
//   CaptareTacuta captare;
//   Vorbire::configureaza(&captare);
#include "captare_audio.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class MicrofonTacut final : public platforma::Microfon {
public:
    bool permisiune() override { return true; }
    QString porneste(std::function<void(const QByteArray&)>) override { return (pornit_ = true, QString()); }
    void opreste() override { pornit_ = false; }
    bool pornit() const override { return pornit_; }
    platforma::AnulareEcou anulareEcou() const override { return platforma::AnulareEcou::Niciuna; }

private:
    bool pornit_ = false;
};

class CaptareTacuta final : public platforma::CaptareAudio {
public:
    bool disponibil() const override { return true; }
    std::unique_ptr<platforma::Microfon> microfon() override { return std::make_unique<MicrofonTacut>(); }
};
