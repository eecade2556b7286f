# The browser build's libraries: SDL2, SDL2_image, SDL2_ttf with FreeType, and Ogg Vorbis, built
# by scripts/web-libs into BRISKO_WEB_LIBS; nlohmann's JSON header from Debian's package, which
# holds nothing but headers. Every object is threaded (-pthread): the game starts workers.
set(BRISKO_WEB_LIBS "$ENV{BRISKO_WEB_LIBS}" CACHE PATH "The prefix scripts/web-libs built")
if(NOT EXISTS "${BRISKO_WEB_LIBS}/.complete")
  message(FATAL_ERROR "BRISKO_WEB_LIBS (${BRISKO_WEB_LIBS}) holds no libraries: run scripts/web")
endif()

add_compile_options(-pthread -fno-exceptions -mtail-call)
# libc++ 13 has only the experimental coroutine library (engine/core/Coroutine.h picks it), which
# clang 14 calls deprecated at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -mtail-call)

add_library(Threads::Threads INTERFACE IMPORTED)

# Only nlohmann's own folder: the rest of /usr/include is the machine's C library.
set(web_system_headers ${CMAKE_BINARY_DIR}/system-headers)
file(COPY /usr/include/nlohmann DESTINATION ${web_system_headers})
# fontconfig's declarations only, for the font look-up's function table: a browser has no
# fontconfig, and the web's FontconfigLibrary::get() says so (backend/web/LinkedLibraries.cpp).
file(COPY /usr/include/fontconfig DESTINATION ${web_system_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_system_headers})

add_library(brisko_web_libraries INTERFACE)
target_include_directories(brisko_web_libraries SYSTEM INTERFACE
  ${BRISKO_WEB_LIBS}/include ${BRISKO_WEB_LIBS}/include/SDL2 ${BRISKO_WEB_LIBS}/include/freetype2)
target_link_libraries(brisko_web_libraries INTERFACE
  ${BRISKO_WEB_LIBS}/lib/libSDL2_image.a ${BRISKO_WEB_LIBS}/lib/libSDL2_ttf.a
  ${BRISKO_WEB_LIBS}/lib/libfreetype.a ${BRISKO_WEB_LIBS}/lib/libvorbisfile.a
  ${BRISKO_WEB_LIBS}/lib/libvorbis.a ${BRISKO_WEB_LIBS}/lib/libogg.a
  ${BRISKO_WEB_LIBS}/lib/libSDL2.a)
# SDL's Web Audio calls two of emscripten's JavaScript functions that a link keeps only when
# asked: the AudioContext's resume at a gesture, and the call from the audio callback into the
# mixer. Without them the page stops with "autoResumeAudioContext is not defined". Their names
# begin with a $, which no quoting carries through CMake, Ninja and the shell: they go in a file.
set(sdl_js_functions ${CMAKE_BINARY_DIR}/sdl-js-functions.txt)
file(WRITE ${sdl_js_functions} "$autoResumeAudioContext\n$dynCall\n")
target_link_options(brisko_web_libraries INTERFACE
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_js_functions})
