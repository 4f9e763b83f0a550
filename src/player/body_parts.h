// The body's parts and the equipment slots they give.
#pragma once

// Counts the body's parts, marks which equipment slots exist, and takes off what no longer fits.
void calc_body();
