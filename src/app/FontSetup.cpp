#include "app/FontSetup.h"

#include <fontconfig/fontconfig.h>

FontSetup::FontSetup()
    // Qt's font database starts with the same call, which then finds the
    // configuration in place.
    : reading_([] { FcInit(); })
{
}

void FontSetup::finish()
{
    if (reading_.joinable())
        reading_.join();
}
