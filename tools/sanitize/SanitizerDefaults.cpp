// Defaults of the sanitizers in a sanitized build (-DGRANDSET_SANITIZE=ON), linked into every
// program and test program of it, so they hold however a program is started: by make test, by a
// test that starts the game, by ctest or by hand. Options given in ASAN_OPTIONS still win.
//
// intercept_tls_get_addr=0. The sanitizer runtime of GCC 12 (Debian 12's) records each block of
// dynamic thread-local storage, the storage of a library opened with dlopen (Mesa's OpenGL
// driver and the LLVM it links, loaded for the OpenGL renderer), by intercepting __tls_get_addr.
// It takes a block that starts 16 bytes past a page boundary for one carrying the header of a
// glibc before 2.25 and reads the two words in front of it as the block's address and size. No
// glibc since puts a header there, so about one block in 256 is recorded with a garbage range,
// and at exit LeakSanitizer's tracer dies scanning it: "Tracer caught signal 11 ... LeakSanitizer
// has encountered a fatal error", a failed test with nothing wrong in the game (2 of 300 OpenGL
// Gallery screenshots, 12 at once; 0 of 600 with this option). Known upstream as
// google/sanitizers#1322, mended in GCC 14. With the interception off, those blocks are not
// scanned for pointers; leak checking stays on for everything else.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
