// The debug commands' full cure, also used when a character rises in undead form.
#pragma once

void wiz_cure_all();
