# A shared library that carries the game's float functions (engine/core/SameMath.cpp defines
# sinf and the rest) must call its own copies. Loaded into a process that already holds the
# system's libm, as a phone's app process does, its calls would otherwise bind to libm's, and
# play would drift from the desktop's. Hidden symbols bind inside the library, and
# -Bsymbolic-functions binds there what stays exported (SDL_main, JNI_OnLoad) as well.
function(vantorel_bind_own_math target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()
