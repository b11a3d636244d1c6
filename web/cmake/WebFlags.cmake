# Compiler flags of the web build. C++ exceptions are caught as on the desktop (an asset error is
# a message, not an abort); emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# EM_ASM's JavaScript names arguments $0, $1; and clang (the desktop build is made with GCC) warns
# of a typeid on a component reference and an unused field that GCC accepts.
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-potentially-evaluated-expression -Wno-unused-private-field)
