// The casino: the wager, the four games and the dice slots' reels.
#pragma once

// Codes 12 to 16; FALSE when the player was sent away for want of gold.
bool casino_game(int code);
// Draws the picture and label of slot symbol k (0..5) from (row, column).
void draw_reel(int row, int column, int k);
