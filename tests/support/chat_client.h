// Driving the chat client in tests: connecting with a typed nickname, polling until a chat line comes,
// and reading the chat messages back.
#pragma once

#include <string>
#include <vector>

#include "platform/headless.h"

// The chat messages of the ring, oldest first.
std::vector<std::string> chat_lines();
// Types the nickname into the connect prompt and connects to 127.0.0.1:port; true when connected.
bool chat_connect_as(headless_backend& backend, int port, const std::string& nick);
// Polls (each poll one line, with a short wait for data between) until a chat message holding the
// text is there or the polls run out; true when it came.
bool chat_poll_until(const std::string& text, int polls = 2000);
