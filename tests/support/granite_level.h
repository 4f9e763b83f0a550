// A level of the given size for generator tests: every grid of the whole array cleared and made granite.
#pragma once

void granite_level(int hgt, int wid);
