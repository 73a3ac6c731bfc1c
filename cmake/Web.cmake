# The browser build (emscripten): the libraries scripts/deps-web.sh built for wasm32, found
# through CMAKE_FIND_ROOT_PATH, under the target names the desktop build uses.
find_package(SDL2 REQUIRED)
# SDL2_image decodes PNG and JPEG itself (stb), yet its package file asks for libpng and
# libjpeg: stand-ins satisfy it.
foreach(dep JPEG::JPEG PNG::PNG)
  add_library(${dep} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp REQUIRED)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
target_link_libraries(SQLiteCpp INTERFACE SQLite::SQLite3)
# libunibreak, under the name the desktop's pkg-config gives it.
find_library(VANTOREL_UNIBREAK unibreak REQUIRED)
find_path(VANTOREL_UNIBREAK_INCLUDE linebreak.h REQUIRED)
add_library(PkgConfig::UNIBREAK STATIC IMPORTED)
set_target_properties(PkgConfig::UNIBREAK PROPERTIES IMPORTED_LOCATION ${VANTOREL_UNIBREAK}
  INTERFACE_INCLUDE_DIRECTORIES ${VANTOREL_UNIBREAK_INCLUDE})

# The header-only libraries are the desktop's own, seen through a folder of their own: the
# host's /usr/include also holds the C library's headers, which must not shadow the browser's.
set(VANTOREL_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${VANTOREL_WEB_HEADERS})
foreach(dir glm nlohmann fmt spdlog CLI tweeny fast_float)
  if(NOT EXISTS ${VANTOREL_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${VANTOREL_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(vantorel_host_headers INTERFACE)
target_include_directories(vantorel_host_headers SYSTEM INTERFACE ${VANTOREL_WEB_HEADERS})
target_compile_definitions(vantorel_host_headers INTERFACE FMT_HEADER_ONLY)
foreach(name glm::glm nlohmann_json::nlohmann_json fmt::fmt spdlog::spdlog CLI11::CLI11)
  add_library(${name} ALIAS vantorel_host_headers)
endforeach()
# No threads in the page: the store commits on the main thread (PrefWriter).
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()
set(JNI_INCLUDE_DIRS "")

# Optimised for size: the page's first download is the wasm and the assets.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
add_link_options($<$<CONFIG:Release>:-Os>)

# What libc++ 13 lacks, for this build only.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
# Emscripten's own SDL 1 headers would come before SDL2's.
add_compile_options(-fwasm-exceptions -sUSE_SDL=0)
# clang 14 finds the coroutines of <coroutine> (cmake/web/include) under std::experimental.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sUSE_SDL=0)

# The game as a page's script and module: started by the page (callMain, with the query's
# command line) once its files and saved progress are in.
function(vantorel_web_app target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=1 -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','ccall']"
    "-sEXPORTED_FUNCTIONS=['_main','_vantorel_page_hidden','_vantorel_page_back','_vantorel_page_wake']"
    -sMINIFY_HTML=0
    # SDL's audio resumes the page's audio context on a gesture through these; a file holds
    # their names, for a '$' would not reach the linker intact.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json)
endfunction()
