// The command dispatcher: the key in command_key to the command bound to it.
#pragma once

// Offers command_key to the scripts, then runs its command under the command's guards; the command
// sets energy_use.
void process_command();

// Command codes that menus and the command line queue, beside the keys.
#define CMD_COMMAND_LINE_HELP 0xE000
#define CMD_IRC_CONNECT 0xE001
#define CMD_IRC_CHAT 0xE002
#define CMD_IRC_DISCONNECT 0xE003
#define CMD_TIME 0xE004
#define CMD_SKILL 0xE005
#define CMD_HTML_DUMP 0xE006
#define CMD_MACRO_RECORD 0xE007
#define CMD_QUEST_STATUS 0xE008
