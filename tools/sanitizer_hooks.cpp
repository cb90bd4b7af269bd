// Linked into every program of a sanitized build, so that LeakSanitizer reports our leaks and not the system's.

extern "C" {

/// What fontconfig, SDL's desktop bus and Mesa allocate once and never free.
const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:_dri.so\n";
}

const char* __lsan_default_options() { return "print_suppressions=0"; }  // NOLINT(bugprone-reserved-identifier)

/// Keeps drivers loaded. What an unloaded one held would look leaked, by a library that no longer has a name.
int dlclose(void*) { return 0; }
}
