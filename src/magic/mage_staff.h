// Whether the player casts through a mage staff.
#pragma once

// TRUE when one of the weapon slots (the slots from INVEN_WIELD the body layout gives the weapon part)
// holds an object of class TV_MSTAFF.
bool is_magestaff();
