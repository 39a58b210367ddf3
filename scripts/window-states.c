/* Keeps the ICCCM state of the top-level windows on a display that has no window manager.
 *
 *   window-states          (on $DISPLAY; prints "ready" once it hears of new windows, and
 *                           ends when the display does)
 *
 * Wine waits, up to two seconds, for a window manager to mark a window it maps or withdraws as
 * shown or withdrawn (the WM_STATE property) before it goes on. On the tests' virtual display
 * there is no window manager, and a real one would move the X input focus, which Wine hears of
 * late on a busy machine. This program only writes WM_STATE: NormalState when a window of the
 * root is mapped, WithdrawnState when it is unmapped. It never moves, stacks, decorates or
 * focuses anything.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>

static Atom wm_state;

/* A window that has gone in the meantime is no error worth ending for. */
static int ignore_error(Display *display, XErrorEvent *error) {
  (void)display;
  (void)error;
  return 0;
}

static void set_state(Display *display, Window window, long state) {
  const long value[2] = {state, None};
  XChangeProperty(display, window, wm_state, wm_state, 32, PropModeReplace,
                  (const unsigned char *)value, 2);
  XFlush(display);
}

int main(void) {
  Display *display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "window-states: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  wm_state = XInternAtom(display, "WM_STATE", False);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  printf("ready\n"); /* the events of every window made from now on come here */
  fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event); /* ends the program through Xlib when the display ends */
    if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
      set_state(display, event.xmap.window, NormalState);
    } else if (event.type == UnmapNotify && event.xunmap.event == root) {
      /* Both the server's notice and the synthetic one of XWithdrawWindow come here. */
      set_state(display, event.xunmap.window, WithdrawnState);
    }
  }
}
