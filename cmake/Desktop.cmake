# The desktop program (SDL2 from Debian's packages, the compositor, the desktop backend), the
# tests, the benchmarks, the tools and the install: everything but the game's own layers.

# The engine's Linux parts.
target_sources(brisko_engine PRIVATE ${CMAKE_SOURCE_DIR}/src/engine/storage/RenameNoReplace.linux.cpp)

# The program: everything of src/app but main() is a library the tests link too.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_library(brisko_app STATIC ${app_sources})
target_include_directories(brisko_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(brisko_app PUBLIC brisko_scene brisko_headless)
add_executable(brisko src/app/main.cpp)
target_link_libraries(brisko PRIVATE brisko_app)

# --- The compositor (src/render) and the desktop backend (src/backend/sdl): SDL2, SDL2_image,
# SDL2_ttf, fontconfig, and libvorbisfile for Ogg Vorbis sound (SDL mixes; SDL2_mixer would bring
# a MIDI and JACK stack). pkg-config rather than find_package: Debian's SDL2_image version file
# rejects any version ask. Only SDL2 is linked: the other four, with the twenty libraries they
# bring, are loaded when first used (see SharedLibrary), and only their headers are used here.
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2>=2.0.18)
pkg_check_modules(SDL_SATELLITES REQUIRED
  SDL2_image>=2.6.0 SDL2_ttf>=2.20.0 fontconfig vorbisfile)
# Draw lists into pixels with SDL's software renderer: the desktop window's picture and the
# headless game's screenshots.
brisko_layer(brisko_render render)
target_link_libraries(brisko_render PUBLIC brisko_engine PkgConfig::SDL PRIVATE ${CMAKE_DL_LIBS})
target_include_directories(brisko_render SYSTEM PUBLIC ${SDL_SATELLITES_INCLUDE_DIRS})
# libcurl is loaded when a remote configuration is first fetched (see CurlLibrary): only its
# header is used. 7.85 for the protocol lists given as text.
pkg_check_modules(CURL REQUIRED libcurl>=7.85)
brisko_layer(brisko_sdl backend/sdl)
target_link_libraries(brisko_sdl PUBLIC brisko_render PkgConfig::SDL PRIVATE ${CMAKE_DL_LIBS})
target_include_directories(brisko_sdl SYSTEM PUBLIC ${CURL_INCLUDE_DIRS})
target_link_libraries(brisko_app PUBLIC brisko_render brisko_sdl)
# --- end of the compositor and the desktop backend

# The tests and the benchmarks need the developer's packages (`scripts/deps`); the game alone
# (`scripts/deps game`, `scripts/play`) builds without them.
enable_testing()
find_package(GTest)
if(GTest_FOUND)
  include(GoogleTest)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  add_executable(brisko_tests ${test_sources})
  target_include_directories(brisko_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The sound tests encode the Ogg Vorbis files they play.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  # Its own main (tests/support/TestMain.cpp) gives every case a private home folder.
  target_link_libraries(brisko_tests PRIVATE brisko_app GTest::gtest GTest::gmock
    PkgConfig::VORBISENC)
  # Whole-game scenarios run the real program, each in a process of its own.
  target_compile_definitions(brisko_tests PRIVATE BRISKO_BINARY="$<TARGET_FILE:brisko>"
    BRISKO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(brisko_tests brisko)
  # The player's own data folder is noted before every test and compared after all of them: a
  # run that touched it fails.
  set(real_data_folder_state ${CMAKE_BINARY_DIR}/real-data-folder.state)
  add_test(NAME RealDataFolderNoted
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/data-folder-guard record ${real_data_folder_state})
  add_test(NAME RealDataFolderUntouched
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/data-folder-guard compare ${real_data_folder_state})
  set_tests_properties(RealDataFolderNoted PROPERTIES FIXTURES_SETUP real_data_folder)
  set_tests_properties(RealDataFolderUntouched PROPERTIES FIXTURES_CLEANUP real_data_folder)
  gtest_discover_tests(brisko_tests DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED real_data_folder)
else()
  message(STATUS "GoogleTest not found: no tests (scripts/deps installs it)")
endif()

find_package(benchmark)
if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  list(REMOVE_ITEM bench_sources ${CMAKE_SOURCE_DIR}/bench/soak.cpp)
  add_executable(brisko_bench ${bench_sources})
  target_link_libraries(brisko_bench PRIVATE brisko_app benchmark::benchmark)
else()
  message(STATUS "Google Benchmark not found: no brisko_bench (scripts/deps installs it)")
endif()
add_executable(brisko_soak bench/soak.cpp)
target_link_libraries(brisko_soak PRIVATE brisko_app)
# The reference window of bench/desktop/measure: bare SDL2, set up as the game's window.
add_executable(brisko_bare_window bench/desktop/BareWindow.cpp)
target_link_libraries(brisko_bare_window PRIVATE PkgConfig::SDL)

# --- Installing: the program, its assets, and what a desktop expects of a game (a menu entry,
# icons, AppStream metadata, a manual page). The icons come from tools/make_icon.py.
set(app_id org.brisko.Brisko)
install(TARGETS brisko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# assets/Fonts is the browser build's packed font: the desktop uses the system's.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brisko/assets
  PATTERN Fonts EXCLUDE)
install(FILES dist/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/brisko.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
file(GLOB icon_sizes RELATIVE ${CMAKE_SOURCE_DIR}/assets/Icons ${CMAKE_SOURCE_DIR}/assets/Icons/brisko-*.png)
foreach(icon ${icon_sizes})
  string(REGEX REPLACE "brisko-([0-9]+)\\.png" "\\1" size ${icon})
  install(FILES assets/Icons/${icon} RENAME ${app_id}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES assets/Icons/brisko.svg RENAME ${app_id}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# A fresh prefix holds all of it and the program there draws from its own assets.
add_test(NAME InstallTest COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install ${CMAKE_BINARY_DIR})
set_tests_properties(InstallTest PROPERTIES FIXTURES_REQUIRED real_data_folder)
# Pictures of the opponent in each of her states, drawn off-screen (tools/character_shots.cpp).
add_executable(brisko_character_shots tools/character_shots.cpp)
target_link_libraries(brisko_character_shots PRIVATE brisko_app)
# A test panel over the table in a real window, for the buttons' looks (tools/panel_window.cpp).
add_executable(brisko_panel_window tools/panel_window.cpp)
target_link_libraries(brisko_panel_window PRIVATE brisko_app)
add_executable(brisko_advert_soak bench/desktop/AdvertSoak.cpp)
target_link_libraries(brisko_advert_soak PRIVATE brisko_app)
add_executable(brisko_advert_shots tools/advert_shots.cpp)
target_link_libraries(brisko_advert_shots PRIVATE brisko_app)

if(BRISKO_FUZZ)
  add_subdirectory(fuzz)
endif()
