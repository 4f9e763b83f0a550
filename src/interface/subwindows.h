// The sub-windows: each refresher redraws every sub-window whose window flags hold its bit.
#pragma once

void refresh_inven_window();
void refresh_equip_window();
void refresh_player_window();
void refresh_m_list_window();
void refresh_message_window();
void refresh_irc_window();
void refresh_overhead_window();
void refresh_monster_window();
void refresh_object_window();
