# The web build (emscripten): the same targets the desktop build finds on the system, made from the
# libraries scripts/web-deps.sh builds for WebAssembly into PLACER_WEB_DEPS. Nothing from the host's
# /usr/include is reached: the header-only libraries are copied into that folder too.
set(PLACER_WEB_DEPS "$ENV{PLACER_WEB_DEPS}" CACHE PATH "The folder scripts/web-deps.sh printed")
if(NOT EXISTS "${PLACER_WEB_DEPS}/.complete")
  message(FATAL_ERROR "PLACER_WEB_DEPS='${PLACER_WEB_DEPS}' holds no built dependencies: "
    "run bash scripts/web-deps.sh and pass the folder it prints (scripts/web.sh does both)")
endif()
set(web_include ${PLACER_WEB_DEPS}/include)
set(web_lib ${PLACER_WEB_DEPS}/lib)

# C++20 headers the web build's C++ library lacks (cmake/web/include).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_compile_options("SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include placer_web_compat.h>")
# The coroutines themselves are the compiler's (clang 14), reached through std::experimental.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# C++ exceptions are off by default in emscripten; the engine reports bad input through them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emscripten's own SDL2 config points at its port, which needs the network: take ours only.
find_package(SDL2 CONFIG REQUIRED PATHS ${web_lib}/cmake/SDL2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()

function(placer_web_library NAME)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${NAME} INTERFACE IMPORTED)
  if(ARG_INCLUDE)
    target_include_directories(${NAME} SYSTEM INTERFACE ${ARG_INCLUDE})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${NAME} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

placer_web_library(glm::glm INCLUDE ${web_include})
placer_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_include})
placer_web_library(SQLite::SQLite3 INCLUDE ${web_include} LIBS ${web_lib}/libsqlite3.a)
placer_web_library(PkgConfig::STB INCLUDE ${web_include}/stb LIBS ${web_lib}/libstb.a)
placer_web_library(PkgConfig::IMGUI INCLUDE ${web_include}/imgui LIBS ${web_lib}/libimgui.a)
# WebGL2 is the OpenGL ES 3 of the browser: emscripten's own headers, and no epoxy.
placer_web_library(PkgConfig::GLES)
placer_web_library(PkgConfig::EPOXY)
# tinygltf is one header (from libtinygltf-dev) and its implementation compiled here once.
set(web_gltf ${CMAKE_BINARY_DIR}/web-gltf)
file(COPY /usr/include/tiny_gltf.h DESTINATION ${web_gltf}/include)
file(WRITE ${web_gltf}/tiny_gltf.cpp "#define TINYGLTF_IMPLEMENTATION\n#include <tiny_gltf.h>\n")
add_library(placer_web_tinygltf STATIC ${web_gltf}/tiny_gltf.cpp)
target_include_directories(placer_web_tinygltf SYSTEM PUBLIC ${web_gltf}/include ${web_include} ${web_include}/stb)
target_compile_options(placer_web_tinygltf PRIVATE -w)
placer_web_library(PkgConfig::TINYGLTF LIBS placer_web_tinygltf ${web_lib}/libstb.a)
set(IMGUI_INCLUDEDIR ${web_include}/imgui)
set(IMGUI_GL3_BACKEND ${PLACER_WEB_DEPS}/share/imgui/imgui_impl_opengl3.cpp)

set(BULLET_FOUND TRUE)
add_library(placer_bullet INTERFACE)
target_include_directories(placer_bullet SYSTEM INTERFACE ${web_include}/bullet)
target_link_libraries(placer_bullet INTERFACE ${web_lib}/libBulletDynamics.a
  ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)

if(PLACER_TESTS)
  find_package(GTest REQUIRED CONFIG PATHS ${web_lib}/cmake/GTest NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  enable_testing()
  include(GoogleTest)
endif()

# Every executable: WebGL2 only, a growing heap, and the SDL library functions 2.26 calls but does
# not ask the linker for.
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library-funcs.json")

include(${CMAKE_CURRENT_LIST_DIR}/web/NodeLeftOut.cmake)

# The unit tests run under Node on the real file system (sources, temporary folders, fonts), and
# exit with their status.
function(placer_web_node_test TARGET)
  # Linked at -O1: the code is optimised already, and the slow whole-module passes would run on
  # each of the test executables.
  target_link_options(${TARGET} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -O1)
endfunction()

# The page: placer.js and placer.wasm, the assets and the default font preloaded into placer.data,
# the store on IndexedDB, and web/placer.html beside them.
function(placer_web_page TARGET)
  set(font /usr/share/fonts/truetype/dejavu)
  target_link_options(${TARGET} PRIVATE -sENVIRONMENT=web -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
    -sINITIAL_MEMORY=67108864 -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}/DejaVuSans.ttf@${font}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font}/DejaVuSans-Bold.ttf@${font}/DejaVuSans-Bold.ttf"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js")
  # placer.data is made at the link: a changed, added or removed asset links the page again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_target_properties(${TARGET} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js;${assets}")
  add_custom_command(TARGET ${TARGET} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/placer.html
      $<TARGET_FILE_DIR:${TARGET}>/placer.html)
endfunction()
