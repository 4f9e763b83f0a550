// The notes file: the notes unit's lines and banners.
#pragma once

#include "interface/notes.h"
