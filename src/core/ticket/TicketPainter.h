#pragma once

#include "core/ticket/TicketPlugin.h"

class QPainter;

namespace ticket {

// Draws the ticket of `plugin` with `fields` at the painter's origin, never
// outside PrevWidth × PrevHeight; each text, picture and bar code also stays
// inside its own box. An element that cannot be drawn (a missing picture, a
// value its bar code cannot carry) is left out.
void drawTicket(const TicketPlugin &plugin, QPainter &painter, const TicketFields &fields);

} // namespace ticket
