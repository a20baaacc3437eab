// Preloaded into the game by the power-cut test: records every write, truncation and sync of
// the save's files (the database, its WAL and its rollback journal; not the shared-memory file,
// which a restart rebuilds) to the log CUT_RECORDER_LOG, for the files in CUT_RECORDER_DIR.
// The test rebuilds from it the files as a power cut at any moment would have left them.
//
// One record: a header of five native 64-bit words (kind, file id, time in ns of
// CLOCK_MONOTONIC, offset, length) and, for writes and names, the bytes. The call and its
// record happen under one lock, so the log's order is the order in which the calls took
// effect.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

enum { kName = 1, kWrite = 2, kSync = 3, kTruncate = 4, kUnlink = 5 };
enum { kMaxFiles = 16, kMaxFds = 1024, kMaxPath = 4096 };

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int logFd = -1;
static char folder[kMaxPath];
static size_t folderLength;
static char names[kMaxFiles][kMaxPath];
static int nameCount;
static int fileOfFd[kMaxFds];  // file id + 1, 0 for a descriptor not recorded

static int (*realOpen)(const char*, int, ...);
static int (*realClose)(int);
static ssize_t (*realWrite)(int, const void*, size_t);
static ssize_t (*realPwrite)(int, const void*, size_t, off_t);
static int (*realFsync)(int);
static int (*realFdatasync)(int);
static int (*realFtruncate)(int, off_t);
static int (*realUnlink)(const char*);

__attribute__((constructor)) static void setUp(void)
{
    realOpen = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    realClose = (int (*)(int))dlsym(RTLD_NEXT, "close");
    realWrite = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    realPwrite = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    realFsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    realFdatasync = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    realFtruncate = (int (*)(int, off_t))dlsym(RTLD_NEXT, "ftruncate");
    realUnlink = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    const char* logPath = getenv("CUT_RECORDER_LOG");
    const char* dir = getenv("CUT_RECORDER_DIR");
    if (logPath == NULL || dir == NULL || strlen(dir) + 1 >= sizeof folder) {
        return;
    }
    strcpy(folder, dir);
    folderLength = strlen(folder);
    logFd = realOpen(logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

static void emit(uint64_t kind, int file, uint64_t offset, const void* bytes, uint64_t length)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t header[5] = {kind, (uint64_t)file,
                                (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec,
                                offset, bytes ? length : 0};
    realWrite(logFd, header, sizeof header);
    if (bytes && length > 0) {
        realWrite(logFd, bytes, length);
    }
}

// The id of a save file under the folder (named in the log the first time), or -1.
static int fileOf(const char* path)
{
    if (logFd < 0 || path == NULL || strncmp(path, folder, folderLength) != 0) {
        return -1;
    }
    const char* base = strrchr(path, '/');
    base = base ? base + 1 : path;
    const size_t length = strlen(base);
    if (strncmp(base, "UserDefault.sqlite", 18) != 0 ||
        (length > 4 && strcmp(base + length - 4, "-shm") == 0)) {
        return -1;
    }
    for (int i = 0; i < nameCount; ++i) {
        if (strcmp(names[i], base) == 0) {
            return i;
        }
    }
    if (nameCount == kMaxFiles || length >= kMaxPath) {
        return -1;
    }
    strcpy(names[nameCount], base);
    emit(kName, nameCount, 0, base, length);
    return nameCount++;
}

static int recordedFile(int fd)
{
    return fd >= 0 && fd < kMaxFds ? fileOfFd[fd] - 1 : -1;
}

static int openFile(const char* path, int flags, mode_t mode)
{
    pthread_mutex_lock(&lock);
    const int fd = realOpen(path, flags, mode);
    const int file = fd >= 0 && fd < kMaxFds ? fileOf(path) : -1;
    if (fd >= 0 && fd < kMaxFds) {
        fileOfFd[fd] = file + 1;
    }
    if (file >= 0 && (flags & O_TRUNC)) {
        emit(kTruncate, file, 0, NULL, 0);
    }
    pthread_mutex_unlock(&lock);
    return fd;
}

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return openFile(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return openFile(path, flags, mode);
}

int close(int fd)
{
    pthread_mutex_lock(&lock);
    if (fd >= 0 && fd < kMaxFds) {
        fileOfFd[fd] = 0;
    }
    const int result = realClose(fd);
    pthread_mutex_unlock(&lock);
    return result;
}

static ssize_t writeAt(int fd, const void* bytes, size_t length, off_t offset, int positioned)
{
    pthread_mutex_lock(&lock);
    const int file = recordedFile(fd);
    const off_t at = positioned ? offset : (file >= 0 ? lseek(fd, 0, SEEK_CUR) : 0);
    const ssize_t written = positioned ? realPwrite(fd, bytes, length, offset)
                                       : realWrite(fd, bytes, length);
    if (file >= 0 && written > 0) {
        emit(kWrite, file, (uint64_t)at, bytes, (uint64_t)written);
    }
    pthread_mutex_unlock(&lock);
    return written;
}

ssize_t write(int fd, const void* bytes, size_t length)
{
    return writeAt(fd, bytes, length, 0, 0);
}

ssize_t pwrite(int fd, const void* bytes, size_t length, off_t offset)
{
    return writeAt(fd, bytes, length, offset, 1);
}

ssize_t pwrite64(int fd, const void* bytes, size_t length, off_t offset)
{
    return writeAt(fd, bytes, length, offset, 1);
}

static int syncFile(int fd, int (*real)(int))
{
    pthread_mutex_lock(&lock);
    const int result = real(fd);
    const int file = recordedFile(fd);
    if (file >= 0 && result == 0) {
        emit(kSync, file, 0, NULL, 0);
    }
    pthread_mutex_unlock(&lock);
    return result;
}

int fsync(int fd)
{
    return syncFile(fd, realFsync);
}

int fdatasync(int fd)
{
    return syncFile(fd, realFdatasync);
}

static int truncateFile(int fd, off_t length)
{
    pthread_mutex_lock(&lock);
    const int result = realFtruncate(fd, length);
    const int file = recordedFile(fd);
    if (file >= 0 && result == 0) {
        emit(kTruncate, file, (uint64_t)length, NULL, 0);
    }
    pthread_mutex_unlock(&lock);
    return result;
}

int ftruncate(int fd, off_t length)
{
    return truncateFile(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    return truncateFile(fd, length);
}

int unlink(const char* path)
{
    pthread_mutex_lock(&lock);
    const int result = realUnlink(path);
    const int file = fileOf(path);
    if (file >= 0 && result == 0) {
        emit(kUnlink, file, 0, NULL, 0);
    }
    pthread_mutex_unlock(&lock);
    return result;
}
