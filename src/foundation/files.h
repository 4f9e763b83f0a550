// The file layer: paths, text files read line by line, and binary descriptors in fixed pieces.
// Results: 0 success, 1 failed or short, -1 bad descriptor or missing file.
#pragma once

#include <cstdio>

#include "foundation/types.h"

#define PATH_SEP "/"

int path_build(char* out, size_t max, const char* dir, const char* file);
int path_copy(char* out, size_t max, const char* path);
// Creates a fresh temporary file and writes its name; -1 when the system gives none.
int temp_file_name(char* out, size_t max);

// True for a path that exists but is no plain file (a folder, FIFO, socket or device, which could block
// or never end): data, preference and map files are refused then. A missing file is not refused here.
bool file_not_regular(const char* path);

FILE* text_file_open(const char* path, const char* mode);
int text_file_close(FILE* file);
int text_file_getline(FILE* file, char* buffer, size_t n);
int text_buffer_getline(const char* text, char* buffer, size_t n);
int text_file_putline(FILE* file, const char* text);
int file_delete(const char* path);
int file_move(const char* from, const char* to);

int fdesc_create(const char* path, int mode);
int fdesc_open(const char* path, int flags);
int fdesc_lock(int fd, int what);
int fdesc_seek(int fd, long offset);
int fdesc_read(int fd, void* buffer, size_t n);
int fdesc_write(int fd, const void* buffer, size_t n);
int fdesc_close(int fd);
