#pragma once
// The body of the account screens that show one list read from the backend: a column for what
// stands in the list's place (a spinner, a skeleton, an error) above the list itself, inside a
// container whose pull reloads it. Both are rebuilt from the screen's state.
#include <functional>

class QVBoxLayout;
namespace QCoro { template <typename T> class Task; }
namespace ui {
class Pagina;
class TragereReimprospatare;
}

class CorpLista {
public:
    // Adds both to `pagina`; a pull runs `reincarca`. The list's rows are `spatiere` apart.
    CorpLista(ui::Pagina* pagina, std::function<QCoro::Task<void>()> reincarca, int spatiere);
    // Empties both (their widgets go once the current event is over); the list shows only
    // with `arataLista`.
    void goleste(bool arataLista);
    // Empties both and shows, in the list's place, the whole-page spinner ("incarcare").
    void incarcare();
    QVBoxLayout* inLoc() const { return inLoc_; }
    QVBoxLayout* lista() const { return lista_; }

private:
    QVBoxLayout* inLoc_;
    ui::TragereReimprospatare* tragere_;
    QVBoxLayout* lista_;
};
