// Lifting the dark curse from the worn objects.
#pragma once

// Every worn object that itself carries the dark curse loses it and its curses, with a message each.
void lift_dg_curses();
