// Every GL function the shell calls, in one table: name, result, arguments. Reached through
// SDL_GL_GetProcAddress in the GL that SDL has loaded for a renderer; the shell links no GL.
// Only included by rendu.cpp.
TAMSEL_GL(glFlush, void, ())
