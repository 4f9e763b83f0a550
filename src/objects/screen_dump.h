// The screen dump command: the current screen saved as an HTML file.
#pragma once

void do_cmd_html_dump();
