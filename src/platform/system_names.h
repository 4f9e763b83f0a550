// The names the front end gives itself, read by preference and map-file conditions.
#pragma once

extern const char* OSTVALE_SYS;
extern const char* OSTVALE_GRAF;
// The keyboard kind: "0" for an ordinary keyboard.
extern const char* OSTVALE_KEYBOARD;
