#pragma once
// A host of floating widgets over one window (or widget) such as transient messages: one host
// of each kind per widget, found again from the widget, that lays its floating widget out
// again whenever the widget it floats over is resized. The phone screens' messages and the
// desktop's messages are two kinds of it, each with its own look and pace.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ui {

class GazdaFlotanta : public QObject {
    Q_OBJECT
public:
    QWidget* gazda() const { return gazda_; }

protected:
    explicit GazdaFlotanta(QWidget* gazda);
    // Places the floating widget for the host's present size.
    virtual void aseaza() = 0;
    bool eventFilter(QObject* o, QEvent* ev) override;

    // The host of kind `T` on `w` itself, made on first use.
    template <class T> static T* pe(QWidget* w)
    {
        if (!w)
            return nullptr;
        if (auto* g = w->findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
            return g;
        return new T(w);
    }

    QPointer<QWidget> gazda_;
};

} // namespace ui
