#include "core/files/PageZoom.h"

#include "core/forms/FormCatalogue.h"

#include <cmath>

namespace kelvox {

int ZoomPageHeight(int pageType)
{
    return ZoomHeightOf(pageType);
}

double ZoomedPageHeight(int pageType, double zoom)
{
    return ZoomPageHeight(pageType) * zoom * 1.1;
}

std::string ZoomLabel(double zoom)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const long percent = std::lrint(std::nearbyint(zoom * 100.0));
    return std::to_string(percent) + "%";
}

} // namespace kelvox
