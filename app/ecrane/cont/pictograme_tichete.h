#pragma once
// The icons of the service requests: one per request type and the ticket of an unknown type,
// the invoice's receipt, the photo buttons, the steps' marks and the plus of "Cerere nouă".
#include "nucleu/cont/tichete.h"
#include "ui/pictograme.h"

namespace pictograme_tichete {

ui::Pictograma tip(PictogramaTichet p);
ui::Pictograma chitanta();
ui::Pictograma aparatFoto();
ui::Pictograma galerie();
ui::Pictograma plus();
ui::Pictograma bifaPlina(); // a filled circle with a check mark cut out
ui::Pictograma cerc();      // an empty circle

} // namespace pictograme_tichete
