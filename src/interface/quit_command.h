// Quitting or retiring the character.
#pragma once

void do_cmd_suicide();
