// Compiled into every test program: the leak checker ignores the caches that
// font and text libraries keep for the life of the process (and the D-Bus
// connection the window library keeps for input methods, and the browser
// engine's process-long state).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libWPEWebKit-1.1.so\n";
}
