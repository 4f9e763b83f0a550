// The scripts' temporary file, print_hook, key prompt, boxes and string lists.
#include "script/script_ui_helpers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/menus.h"
#include "foundation/prompts.h"
#include "foundation/term.h"

// Gives scripts a temporary text file, prompts, message boxes and string lists that own their
// texts. Text flows from print_hook to whatever print_hook_file points at, which make_temp_file
// sets to the temporary file. The working order is make_temp_file, print_hook, close_temp_file, a
// read of the file named by get_temp_name, then end_temp_file. Boxes are centred from the current
// terminal size, and a list lives from create_list to delete_list.
FILE* print_hook_file = nullptr;

namespace {

char temp_name[1024];
bool temp_open = false;
// The temporary file's own handle: print_hook_file may have been lent to an engine file since.
FILE* temp_file = nullptr;
char input_buffer[80];

} // namespace

bool get_com(const char* prompt, s8* key) {
    char k = 0;
    if (!prompt_for_key(prompt ? prompt : "", &k)) return false;
    if (key) *key = static_cast<s8>(k);
    return true;
}

void make_temp_file() {
    // Still set after close_temp_file, so a new file can start only once end_temp_file has run.
    if (temp_open) return;
    if (temp_file_name(temp_name, sizeof temp_name) != 0) return;
    temp_file = text_file_open(temp_name, "w");
    if (!temp_file) return;
    print_hook_file = temp_file;
    temp_open = true;
}

void close_temp_file() {
    if (!temp_file) return;
    if (print_hook_file == temp_file) print_hook_file = nullptr;
    text_file_close(temp_file);
    temp_file = nullptr;
}

void end_temp_file() {
    // Closing first also covers a script that never called close_temp_file; after an earlier close
    // it does nothing.
    close_temp_file();
    if (temp_open) file_delete(temp_name);
    temp_open = false;
}

const char* get_temp_name() {
    return temp_name;
}

void print_hook(const char* text) {
    if (!print_hook_file || !text) return;
    std::fputs(text, print_hook_file);
}

const char* input_box(const char* prompt, int max) {
    input_buffer[0] = '\0';
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    // 79 leaves the last of the 80 bytes for the terminator; a max of 200 becomes 79, and 0
    // becomes 1.
    int len = max < 79 ? max : 79;
    if (len < 1) len = 1;
    if (!ask_in_box(prompt ? prompt : "", h / 2, w / 2, input_buffer, len)) input_buffer[0] = '\0';
    return input_buffer;
}

s8 msg_box(const char* text) {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    return static_cast<s8>(show_message_box(text ? text : "", h / 2, w / 2));
}

list_type* create_list(s32 n) {
    // 70000 becomes 65536 and -3 becomes 0, which leaves slots null.
    n = std::clamp<s32>(n, 0, STRING_LIST_MAX);
    auto* list = static_cast<list_type*>(mem_acquire(sizeof(list_type)));
    list->count = n;
    list->slots = n ? static_cast<char**>(mem_acquire(sizeof(char*) * size_t(n))) : nullptr;
    for (s32 i = 0; i < n; i++)
        list->slots[i] = nullptr;
    return list;
}

void delete_list(list_type* list, s32 n) {
    if (!list) return;
    (void)n; // every slot the list has is freed, whatever count the script gives
    for (s32 i = 0; i < list->count; i++)
        string_release(list->slots[i]);
    // The release sizes are worked out again from count, so count must stay as create_list set it.
    if (list->slots) mem_release(list->slots, sizeof(char*) * size_t(list->count));
    mem_release(list, sizeof(list_type));
}

void add_to_list(list_type* list, s32 i, const char* text) {
    if (!list || i < 0 || i >= list->count) return;
    string_release(list->slots[i]);
    list->slots[i] = string_dup(text);
}

void display_list(s32 row, s32 col, s32 height, s32 width, const char* title, list_type* list, s32 count,
                  s32 first, s32 selected, s32 colour) {
    if (!list) return;
    // Both cuts come before the conversion to size_t below, where a negative count would turn
    // huge.
    if (count > list->count) count = list->count;
    if (count < 0) count = 0;
    // Empty slots show as empty rows.
    std::vector<const char*> rows(size_t(count) + 1, "");
    for (s32 i = 0; i < count; i++)
        if (list->slots[i]) rows[size_t(i)] = list->slots[i];
    show_list_box(row, col, height, width, title ? title : "", rows.data(), count, first, selected,
                  static_cast<byte>(colour));
}
