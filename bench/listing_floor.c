/* The least a listing can cost: getdents64 over a folder and one statx per entry, asking
 * for the same fields as the folder worker, and nothing else (no names decoded, no
 * records kept). The listing benchmark times it as a process, beside ls.
 *
 *   listing_floor FOLDER   prints the number of entries read
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

struct entry64 {
    unsigned long long inode;
    long long offset;
    unsigned short length;
    unsigned char type;
    char name[];
};

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: listing_floor FOLDER\n");
        return 2;
    }
    const int folder = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        perror(argv[1]);
        return 1;
    }
    static char buffer[32 * 1024];
    const unsigned mask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    long entries = 0;
    for (;;) {
        const long got = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (got < 0) {
            perror("getdents64");
            return 1;
        }
        if (got == 0)
            break;
        for (long position = 0; position < got;) {
            const struct entry64* entry = (const struct entry64*)(buffer + position);
            position += entry->length;
            struct statx item;
            if (statx(folder, entry->name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &item) == 0)
                ++entries;
        }
    }
    printf("%ld\n", entries);
    return 0;
}
