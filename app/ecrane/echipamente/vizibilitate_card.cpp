#include "ecrane/echipamente/vizibilitate_card.h"

#include "nucleu/modele.h"

VizibilitateCard::VizibilitateCard(std::shared_ptr<Camera> camera, QWidget* parinte)
    : QWidget(parinte)
    , camera_(std::move(camera))
{
    setFixedSize(0, 0);
}

#include "moc_vizibilitate_card.cpp"
