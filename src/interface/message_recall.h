// The message recall screen: scrolling through the message ring, with search and highlighting.
#pragma once

void do_cmd_messages();
