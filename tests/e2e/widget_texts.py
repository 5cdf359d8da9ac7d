#!/usr/bin/env python3
"""Prints the texts that a running program shows in its windows, read through the
accessibility bus (libatspi, on the session bus of $DBUS_SESSION_BUS_ADDRESS): one line
per widget, "role: name", indented by depth, with " [checked]" after a ticked box and
the text of an edit or a page as its name; for every top-level window whose title is
exactly TITLE, or without a TITLE the titles of all of them. With a WIDGET, such as
"push button: OK", only the screen position of that widget's centre, "x y".
Usage: widget_texts.py [TITLE [WIDGET]]"""
import ctypes
import sys

STATE_CHECKED = 4  # AtspiStateType
COORD_TYPE_SCREEN = 0  # AtspiCoordType


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int)]

# Deep enough for any of our dialogs; a bound, as the tree comes from another process.
MAX_DEPTH = 30
MAX_CHILDREN = 2000


def main():
    title = sys.argv[1].encode() if len(sys.argv) > 1 else None
    widget = sys.argv[2] if len(sys.argv) > 2 else None
    atspi = ctypes.cdll.LoadLibrary("libatspi.so.0")
    glib = ctypes.cdll.LoadLibrary("libglib-2.0.so.0")
    gobject = ctypes.cdll.LoadLibrary("libgobject-2.0.so.0")
    errp = ctypes.POINTER(ctypes.c_void_p)
    for name, res, args in [
        ("atspi_get_desktop", ctypes.c_void_p, [ctypes.c_int]),
        ("atspi_accessible_get_child_count", ctypes.c_int, [ctypes.c_void_p, errp]),
        ("atspi_accessible_get_child_at_index", ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_int, errp]),
        ("atspi_accessible_get_name", ctypes.c_void_p, [ctypes.c_void_p, errp]),
        ("atspi_accessible_get_role_name", ctypes.c_void_p, [ctypes.c_void_p, errp]),
        ("atspi_accessible_get_text_iface", ctypes.c_void_p, [ctypes.c_void_p]),
        ("atspi_accessible_get_state_set", ctypes.c_void_p, [ctypes.c_void_p]),
        ("atspi_state_set_contains", ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
        ("atspi_accessible_get_component_iface", ctypes.c_void_p, [ctypes.c_void_p]),
        ("atspi_component_get_extents", ctypes.POINTER(Rect), [ctypes.c_void_p, ctypes.c_int, errp]),
        ("atspi_text_get_text", ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, errp]),
    ]:
        getattr(atspi, name).restype = res
        getattr(atspi, name).argtypes = args
    glib.g_free.argtypes = [ctypes.c_void_p]
    glib.g_clear_error.argtypes = [errp]
    gobject.g_object_unref.argtypes = [ctypes.c_void_p]
    if atspi.atspi_init() not in (0, 1):
        sys.exit("cannot reach the accessibility bus")

    def text(call, node):
        error = ctypes.c_void_p()
        raw = call(node, ctypes.byref(error))
        if error:
            glib.g_clear_error(ctypes.byref(error))
        if not raw:
            return b""
        value = ctypes.string_at(raw)
        glib.g_free(raw)
        return value

    def children(node):
        error = ctypes.c_void_p()
        count = atspi.atspi_accessible_get_child_count(node, ctypes.byref(error))
        if error:
            glib.g_clear_error(ctypes.byref(error))
            return
        for index in range(min(max(count, 0), MAX_CHILDREN)):
            child = atspi.atspi_accessible_get_child_at_index(node, index, ctypes.byref(error))
            if error:
                glib.g_clear_error(ctypes.byref(error))
                continue
            if child:
                yield child

    def centre(node):
        component = atspi.atspi_accessible_get_component_iface(node)
        if not component:
            sys.exit(f"{widget} has no position")
        error = ctypes.c_void_p()
        rect = atspi.atspi_component_get_extents(component, COORD_TYPE_SCREEN, ctypes.byref(error))
        gobject.g_object_unref(component)
        if error or not rect:
            sys.exit(f"{widget} has no position")
        print(rect.contents.x + rect.contents.width // 2, rect.contents.y + rect.contents.height // 2)
        glib.g_free(rect)
        sys.exit(0)

    def show(node, depth):
        role = text(atspi.atspi_accessible_get_role_name, node).decode(errors="replace")
        name = text(atspi.atspi_accessible_get_name, node).decode(errors="replace")
        if not name:  # an edit or a page has no name; what it holds is its text
            shown = atspi.atspi_accessible_get_text_iface(node)
            if shown:
                name = text(lambda o, e: atspi.atspi_text_get_text(o, 0, -1, e), shown).decode(errors="replace")
                gobject.g_object_unref(shown)
        states = atspi.atspi_accessible_get_state_set(node)
        checked = states and atspi.atspi_state_set_contains(states, STATE_CHECKED)
        if states:
            gobject.g_object_unref(states)
        line = f"{role}: {name}{' [checked]' if checked else ''}"
        if widget is None:
            print("  " * depth + line)
        elif line == widget:
            centre(node)
        if depth < MAX_DEPTH:
            for child in children(node):
                show(child, depth + 1)
                gobject.g_object_unref(child)

    desktop = atspi.atspi_get_desktop(0)
    for application in children(desktop):
        for window in children(application):
            name = text(atspi.atspi_accessible_get_name, window)
            if title is None:
                print(name.decode(errors="replace"))
            elif name == title:
                show(window, 0)
            gobject.g_object_unref(window)
        gobject.g_object_unref(application)
    if widget is not None:
        sys.exit(f"no {widget} in {sys.argv[1]}")


if __name__ == "__main__":
    main()
