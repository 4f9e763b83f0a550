// The table the field-of-view sweep reads, built once at start-up.
#pragma once

void init_view_table();
