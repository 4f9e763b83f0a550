// Objects lying on the floor.
#pragma once

// Changes the count of floor object o_idx by num; says what is left; removes it at 0.
void floor_item_increase(int o_idx, int num);
void floor_item_describe(int o_idx);
void floor_item_optimize(int o_idx);
