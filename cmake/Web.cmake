# The browser's program: the game's layers, the compositor and the web backend, compiled to
# brisko.js + brisko.wasm + brisko.data (the assets) + brisko.worker.js; scripts/web puts them in
# a site with the page of src/backend/web/site.

# The engine's browser parts.
target_sources(brisko_engine PRIVATE ${CMAKE_SOURCE_DIR}/src/engine/storage/RenameNoReplace.web.cpp)

# The compositor as on the desktop, but with its libraries linked in: a browser has no dlopen.
file(GLOB_RECURSE render_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/render/*.cpp)
list(FILTER render_sources EXCLUDE REGEX "/(SharedLibrary|SdlImageLibrary|SdlTtfLibrary|FontconfigLibrary)\\.cpp$")
add_library(brisko_render STATIC ${render_sources})
target_include_directories(brisko_render PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(brisko_render PUBLIC brisko_engine brisko_web_libraries)

# The parts of the desktop backend that are SDL's alone (events, sound, the house adverts' layer)
# serve the browser as they are; the window, the pacing, curl and the opener are the browser's.
set(shared_sdl_parts ChannelMixer EventPump EventTranslator KeyMap SdlAudio SoundDecoder
  SoundStream SdlAdverts HouseAdverts AdvertOverlay FramePacer AlsaErrors)
set(sdl_sources)
foreach(part ${shared_sdl_parts})
  list(APPEND sdl_sources ${CMAKE_SOURCE_DIR}/src/backend/sdl/${part}.cpp)
endforeach()
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/backend/web/*.cpp)
add_library(brisko_web STATIC ${sdl_sources} ${web_sources})
target_include_directories(brisko_web PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(brisko_web PUBLIC brisko_render)

file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/(main|DesktopGame)\\.cpp$")
file(GLOB web_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(brisko ${app_sources} ${web_app_sources})
target_include_directories(brisko PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(brisko PRIVATE brisko_scene brisko_headless brisko_web)
set_target_properties(brisko PROPERTIES SUFFIX .js)
# The page's thread never waits on a worker, and the workers are few and made at start: the
# pictures' loader, the audio's, the adverts', analytics', the screenshots'.
set(BRISKO_WEB_WORKERS 8 CACHE STRING "Workers made before main() starts")
target_link_options(brisko PRIVATE
  -sPTHREAD_POOL_SIZE=${BRISKO_WEB_WORKERS} -sINITIAL_MEMORY=134217728 -sFETCH=1 -lidbfs.js
  # A canvas at the device's pixels grows with the screen: 3072 x 1920 (a laptop at 2.4x) takes
  # several pictures of 24 MB each (the canvas, its kept backdrop, the felt), more than 128 MB.
  -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1073741824 -Wno-pthreads-mem-growth
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # SDL's audio calls emscripten's autoResumeAudioContext and dynCall from its JavaScript, which
  # cannot say so itself: the context resumes at the first key, click or touch, as browsers
  # allow. Named in a file: a '$' on the command line is the shell's.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
set_property(TARGET brisko APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets)
