#include "ecrane/camera/controale_camera.h"

#include "ecrane/camera/playback_screen.h"

#include <QWidget>

ControaleCamera::ControaleCamera(PlaybackScreenState_& stare, QObject* parinte) : QObject(parinte), stare_(stare) {}

QWidget* ControaleCamera::randuri() { return new QWidget; }
QWidget* ControaleCamera::butonLive() { return new QWidget; }
QWidget* ControaleCamera::legaturi() { return new QWidget; }
QWidget* ControaleCamera::filtre() { return new QWidget; }
