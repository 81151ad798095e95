// Every libwayland-client function the shell calls, in one table: name, result, arguments. SDL
// loads libwayland-client.so.0 itself; the shell calls into that same copy through pointers
// looked up once, and links no Wayland library of its own.
// Only included by wayland.cpp.
TAMSEL_WAYLAND(wl_display_get_error, int, (wl_display *))
