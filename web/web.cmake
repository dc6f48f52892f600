# The web version, included from the top CMakeLists.txt under emscripten.
#   GEMLASH_ASSETS_DIR  the assets a native build made (build/assets)
#   CMAKE_PREFIX_PATH   the libraries of scripts/build-web-deps.sh
set(GEMLASH_ASSETS_DIR "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "built assets to pack")
if(NOT EXISTS "${GEMLASH_ASSETS_DIR}/art.index.json")
  message(FATAL_ERROR "no built assets in ${GEMLASH_ASSETS_DIR}: build the native game first")
endif()

# Debian's emscripten runs its JavaScript tools on Debian's node, which finds
# their modules only with this path.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its built-in stb code, yet its installed config
# asks for libpng all the same; an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)

# nlohmann-json and SimpleIni are header-only: Debian's own headers, linked
# one by one so that no other system header reaches the WebAssembly build.
set(DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${DEBIAN_HEADERS})
foreach(header nlohmann SimpleIni.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing (scripts/install-deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${header} ${DEBIAN_HEADERS}/${header} SYMBOLIC)
endforeach()

# Exceptions are caught where a damaged file is read, as in the desktop game.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC src)
target_include_directories(engine SYSTEM PUBLIC ${DEBIAN_HEADERS})

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*/*.cpp)
add_library(platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(platform PUBLIC engine SDL2_image::SDL2_image-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2 Vorbis::vorbisfile)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)
target_compile_definitions(game PUBLIC SI_NO_CONVERSION)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_library(app STATIC ${APP_SOURCES})
target_link_libraries(app PUBLIC game platform)
# Where the page's packed files appear in the browser's file system; the
# publisher's page as for the desktop build (CMakeLists.txt).
set(GEMLASH_PUBLISHER_URL "" CACHE STRING "the publisher's web page (http:// or https://)")
target_compile_definitions(app PUBLIC GEMLASH_DEFAULT_ASSETS="/assets"
  GEMLASH_DEFAULT_ROOMS="/rooms" GEMLASH_PUBLISHER_URL="${GEMLASH_PUBLISHER_URL}")

# The site: web/index.html with gemlash.js, gemlash.wasm and gemlash.data
# (the assets and rooms) beside it.
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(gemlash src/app/web_main.cpp)
target_link_libraries(gemlash PRIVATE app)
set_target_properties(gemlash PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
target_link_options(gemlash PRIVATE
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  -lidbfs.js
  "SHELL:--preload-file ${GEMLASH_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/rooms@/rooms"
  # SDL's audio calls these from its JavaScript, as emscripten's own SDL port
  # would ask for (a file keeps their $ signs away from make and the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString])
set_property(TARGET gemlash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
add_custom_command(OUTPUT ${SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${SITE_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html VERBATIM)
add_custom_target(site_page ALL DEPENDS ${SITE_DIR}/index.html)
