/* Loaded into vexlo with LD_PRELOAD, it plays what the tests cannot set up
 * otherwise:
 *   VEXLO_SHIM_REJECT=TEXT   rename() to a name holding TEXT fails with
 *                            EILSEQ, as a file system whose names cannot
 *                            hold that character fails it
 *   VEXLO_SHIM_SIGNAL=N      the first write() to a file (not to standard
 *                            input, output or error) sends the process
 *                            signal N first, as a user's Ctrl-C would while
 *                            a picture is being written */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int rename(const char* from, const char* to) {
    const char* rejected = getenv("VEXLO_SHIM_REJECT");
    if (rejected != NULL && *rejected != '\0' && strstr(to, rejected) != NULL) {
        errno = EILSEQ;
        return -1;
    }
    int (*next)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    return next(from, to);
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
    static int signalled = 0;
    const char* number = getenv("VEXLO_SHIM_SIGNAL");
    if (number != NULL && descriptor > 2 && !signalled) {
        signalled = 1;
        raise(atoi(number));
    }
    ssize_t (*next)(int, const void*, size_t) =
        (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    return next(descriptor, bytes, count);
}
