// The effects of the two item-curse flags of worn objects.
#pragma once

void apply_ty_curse();
void apply_dg_curse();
