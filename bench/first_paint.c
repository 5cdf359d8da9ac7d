/* Times a program from its exec to its first window shown and painted, watching the X
 * server from outside, so that the program under test needs no hook of its own and every
 * program is timed the same way. Run it on an X server whose root is black (Xvfb -br):
 * a newly mapped window shows the root until its program draws, so the first time the
 * middle of a mapped window of the program is no longer black is when it was painted.
 *
 *   first_paint PROGRAM [ARGS...]   prints "SHOWN PAINTED" in seconds, then ends PROGRAM
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double seconds_since(const struct timespec* start)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - start->tv_sec) + (double)(now.tv_nsec - start->tv_nsec) / 1e9;
}

/* The process that owns a window, as the toolkit announces it; 0 when it says nothing. */
static long window_pid(Display* display, Window window, Atom pidAtom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

/* A shown window of `pid`, or None. Hidden helper windows and tiny ones do not count. */
static Window shown_window(Display* display, pid_t pid, Atom pidAtom)
{
    Window root, parent, *children = NULL, found = None;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= 100 && attributes.height >= 100 && window_pid(display, children[i], pidAtom) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

static int ignore_errors(Display* display, XErrorEvent* error)
{
    /* A window may go between the tree being read and its attributes being asked for. */
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: first_paint PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_paint: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        perror(argv[1]);
        _exit(127);
    }
    double shown = -1, painted = -1;
    while (painted < 0 && seconds_since(&start) < 60) {
        const Window window = shown_window(display, pid, pidAtom);
        if (window != None) {
            if (shown < 0)
                shown = seconds_since(&start);
            XWindowAttributes attributes;
            XGetWindowAttributes(display, window, &attributes);
            XImage* image =
                XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
            if (image) {
                if (XGetPixel(image, 0, 0) != 0)
                    painted = seconds_since(&start);
                XDestroyImage(image);
            }
        }
        if (painted < 0)
            usleep(1000);
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "first_paint: %s ended before it painted a window\n", argv[1]);
            return 1;
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(display);
    if (painted < 0) {
        fprintf(stderr, "first_paint: no window of %s painted within a minute\n", argv[1]);
        return 1;
    }
    printf("%.4f %.4f\n", shown, painted);
    return 0;
}
