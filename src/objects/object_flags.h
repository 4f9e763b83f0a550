// Object classes and flag bits that engine code tests by name.
#pragma once

#define TV_RANDART 102

#define TR3_NORM_ART 0x00008000
#define TR4_SPECIAL_GENE 0x00000400
#define TR5_SPELL_CONTAIN 0x00000800
