#include "nucleu/live/zoom_activ.h"

namespace live {

namespace {
int marite_ = 0; // UI thread only
}

bool zoomActiv() { return marite_ > 0; }

void _zoomActiv(bool intra)
{
    if (intra)
        ++marite_;
    else if (marite_ > 0)
        --marite_;
}

} // namespace live
