// The gamma setting.
#include "platform/gamma_setting.h"

u16 gamma_value = 0;
