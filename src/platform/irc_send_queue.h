// What the chat client has yet to send. Lines the socket does not take at once wait here in their
// order, so a server that stops reading holds neither the game nor more than a bounded amount of memory.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/zsock.h"

// More than this waiting means the server has stopped reading.
#define IRC_SEND_QUEUE_MAX 65536

enum class irc_queue_result {
    taken, // sent, or waiting behind what the socket holds
    full,  // the bytes do not fit: nothing of them was taken
    lost,  // the connection failed; the queue is empty
};

// Puts the bytes behind those waiting and sends what the socket takes now, without waiting.
irc_queue_result irc_queue_send(ip_connection* conn, std::string_view bytes);
// Sends what the socket takes now of the waiting bytes.
irc_queue_result irc_queue_flush(ip_connection* conn);
void irc_queue_clear();
std::size_t irc_queue_waiting();
