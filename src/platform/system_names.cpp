// The names the front end gives itself.
#include "platform/system_names.h"

const char* OSTVALE_SYS = "win";
const char* OSTVALE_GRAF = "";
const char* OSTVALE_KEYBOARD = "0";
