// Compiled into every sanitized program (the test programs, the application,
// the fuzz harnesses and benchmarks): how the leak checker is run.
//
// It ignores the caches that font and text libraries keep for the life of
// the process (and the D-Bus connection the window library keeps for input
// methods, and the browser engine's process-long state).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libWPEWebKit-1.1.so\n";
}

// The sanitizer runtimes of GCC 13 and LLVM 16 and before watch every
// __tls_get_addr call and, by a rule kept for glibc before 2.25, take a
// dynamic TLS block that starts 16 bytes past a 4 KiB boundary for one
// carrying an old header: they read the two words before it as a block's
// address and size. A block of the web engine's or FFmpeg's that lands
// there by chance sends the leak checker's tracer to a wild address as the
// process exits ("Tracer caught signal 11"), with no leak reported. This
// glibc has no such header, so nothing is lost by not watching the calls.
// Options given in ASAN_OPTIONS take precedence over these.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
