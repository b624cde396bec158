# The game for a browser page, built with Emscripten against the libraries tools/web/build-deps.sh
# built for wasm (ZELVORIA_WEB_DEPS). The layers are those of the desktop build; the platform layer
# leaves out what a page cannot have (SQLite's store), links the clips' decoder in rather than loading
# it, and src/platform/web and src/app/web take the desktop wiring's place. `make web` runs it.

set(ZELVORIA_WEB_DEPS "" CACHE PATH "Prefix of the wasm libraries (tools/web/build-deps.sh prints it)")
if(NOT ZELVORIA_WEB_DEPS)
    message(FATAL_ERROR "ZELVORIA_WEB_DEPS is not set: run tools/web/build-deps.sh (make web does)")
endif()

set(ZELVORIA_WARNINGS -Wall -Wextra -Wshadow -Wconversion)
# Threads: the game decodes pictures and checks the content on worker threads, as on the desktop.
# Exceptions: the game reports content and store problems by throwing. Tail calls: clang resumes one
# coroutine from another by a tail call (every browser the game targets runs them).
set(ZELVORIA_WEB_FLAGS -pthread -fexceptions -mtail-call)
# The coroutines stand on std::experimental here (src/platform/web/compat/coroutine), as clang 14 allows.
add_compile_options(${ZELVORIA_WEB_FLAGS} -Wno-deprecated-experimental-coroutine
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/LibraryGaps.h")
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat ${ZELVORIA_WEB_DEPS}/include
    ${ZELVORIA_WEB_DEPS}/include/SDL2)

file(GLOB_RECURSE ZELVORIA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
foreach(layer ENGINE PLATFORM GAME SCENE APP)
    set(ZELVORIA_${layer}_SOURCES "")
endforeach()
foreach(src ${ZELVORIA_SOURCES})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${src})
    if(rel MATCHES "^platform/video/ffmpeg/VideoClipWriter" OR rel MATCHES "^platform/prefs/(SqlitePreferencesStore|StoreFiles)"
       OR rel MATCHES "^platform/appearance/Portal" OR rel MATCHES "^platform/i18n/GettextCatalogue")
        continue()
    elseif(rel MATCHES "^engine/")
        list(APPEND ZELVORIA_ENGINE_SOURCES ${src})
    elseif(rel MATCHES "^platform/")
        list(APPEND ZELVORIA_PLATFORM_SOURCES ${src})
    elseif(rel MATCHES "^scene/")
        list(APPEND ZELVORIA_SCENE_SOURCES ${src})
    elseif(rel MATCHES "^app/web/")
        list(APPEND ZELVORIA_APP_SOURCES ${src})
    elseif(rel MATCHES "^app/")
        continue()
    else()
        list(APPEND ZELVORIA_GAME_SOURCES ${src})
    endif()
endforeach()

add_library(zelvoria_engine STATIC ${ZELVORIA_ENGINE_SOURCES})
target_include_directories(zelvoria_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(zelvoria_engine PUBLIC
    ZELVORIA_SOURCE_DIR="/zelvoria"
    ZELVORIA_RESOURCES_DIR="/zelvoria/resources"
    ZELVORIA_BINARY_DIR="/zelvoria"
    ZELVORIA_VERSION="${PROJECT_VERSION}")
add_library(zelvoria_platform STATIC ${ZELVORIA_PLATFORM_SOURCES})
target_link_libraries(zelvoria_platform PUBLIC zelvoria_engine)
# A page loads no modules: the clips' decoder (src/platform/video/ffmpeg) is linked in.
target_compile_definitions(zelvoria_platform PRIVATE ZELVORIA_LINKED_CLIP_DECODER)
add_library(zelvoria_game STATIC ${ZELVORIA_GAME_SOURCES})
target_link_libraries(zelvoria_game PUBLIC zelvoria_platform)
add_library(zelvoria_scene STATIC ${ZELVORIA_SCENE_SOURCES})
target_link_libraries(zelvoria_scene PUBLIC zelvoria_game)
foreach(layer engine platform game scene)
    target_compile_options(zelvoria_${layer} PRIVATE ${ZELVORIA_WARNINGS})
endforeach()

add_executable(zelvoria ${ZELVORIA_APP_SOURCES})
target_compile_options(zelvoria PRIVATE ${ZELVORIA_WARNINGS})
set(lib ${ZELVORIA_WEB_DEPS}/lib)
target_link_libraries(zelvoria PRIVATE zelvoria_scene
    ${lib}/libSDL2_ttf.a ${lib}/libSDL2_image.a ${lib}/libSDL2.a ${lib}/libfreetype.a ${lib}/libpng16.a
    ${lib}/libsndfile.a ${lib}/libvorbisenc.a ${lib}/libvorbisfile.a ${lib}/libvorbis.a ${lib}/libFLAC.a ${lib}/libopus.a
    ${lib}/libogg.a
    ${lib}/libavformat.a ${lib}/libavcodec.a ${lib}/libswscale.a ${lib}/libavutil.a ${lib}/libcrypto.a ${lib}/libz.a)
# The files the game reads at start, packed by tools/web/package.sh into ZELVORIA_WEB_FILES.
set(ZELVORIA_WEB_PACKAGE "" CACHE FILEPATH "The file package's loader (tools/web/package.sh writes it)")
set(web_link
    ${ZELVORIA_WEB_FLAGS} -sPTHREAD_POOL_SIZE=8 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB
    -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1 -lopenal
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_zelvoria_web_back,_zelvoria_web_visibility,_zelvoria_web_share_finished,_zelvoria_web_resource_fetched
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/WebPage.js")
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(APPEND web_link -sASSERTIONS=2)
endif()
target_link_options(zelvoria PRIVATE ${web_link})
set_target_properties(zelvoria PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/WebPage.js)
