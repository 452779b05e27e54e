# Every library of the project, bottom layer first. A layer links only the layers below it:
# platform <- toolkit <- sdk <- game <- app, with examples beside sdk (above toolkit, linked by the
# runner only). Within a layer a module links only modules listed before it. Third-party libraries
# that a module wraps are PRIVATE to it; glm and nlohmann/json are the value types every layer
# shares.

# platform: the engine layer
placer_module(platform_base       platform/base       DEPS glm::glm)
placer_module(platform_time       platform/time       DEPS platform_base)
placer_module(platform_input      platform/input      DEPS platform_base)
placer_module(platform_reflection platform/reflection DEPS platform_base nlohmann_json::nlohmann_json)
placer_module(platform_resources  platform/resources  DEPS platform_reflection)
placer_module(platform_runtime    platform/runtime    DEPS platform_time platform_input platform_resources)
placer_module(platform_particles  platform/particles  DEPS platform_runtime)
placer_module(platform_prefs      platform/prefs      DEPS platform_runtime PRIVATE SQLite::SQLite3)
placer_module(platform_analytics  platform/analytics  DEPS platform_runtime)
placer_module(platform_ui         platform/ui         DEPS platform_runtime)
placer_module(platform_animation  platform/animation  DEPS platform_runtime)
placer_module(platform_camera     platform/camera     DEPS platform_runtime)
placer_module(platform_scene      platform/scene      DEPS platform_runtime)
placer_module(platform_audio      platform/audio      DEPS platform_runtime PRIVATE SDL2::SDL2)
placer_module(platform_window     platform/window     DEPS platform_runtime PRIVATE SDL2::SDL2)
placer_module(platform_tween      platform/tween      DEPS platform_runtime platform_ui)
placer_module(platform_haptics    platform/haptics    DEPS platform_runtime PRIVATE SDL2::SDL2)
placer_module(platform_physics    platform/physics    DEPS platform_runtime platform_camera PRIVATE placer_bullet)
placer_module(platform_pointer    platform/pointer    DEPS platform_physics platform_ui)
if(NOT EMSCRIPTEN)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
placer_module(platform_render     platform/render     DEPS platform_ui platform_camera platform_particles
  platform_window PRIVATE PkgConfig::EPOXY PkgConfig::STB)
if(NOT EMSCRIPTEN)
pkg_check_modules(TINYGLTF REQUIRED IMPORTED_TARGET tinygltf)
endif()
placer_module(platform_model      platform/model      DEPS platform_render platform_animation
  PRIVATE PkgConfig::TINYGLTF)
placer_module(platform_debugui    platform/debugui    DEPS platform_runtime PRIVATE PkgConfig::IMGUI PkgConfig::GLES)
target_sources(platform_debugui PRIVATE ${IMGUI_GL3_BACKEND})
set_source_files_properties(${IMGUI_GL3_BACKEND} PROPERTIES COMPILE_DEFINITIONS IMGUI_IMPL_OPENGL_ES3
  COMPILE_OPTIONS -w)
target_include_directories(platform_debugui PRIVATE ${IMGUI_INCLUDEDIR}/backends)
add_library(placer_platform INTERFACE)
target_link_libraries(placer_platform INTERFACE platform_base platform_time platform_input
  platform_reflection platform_resources platform_runtime platform_particles platform_prefs
  platform_analytics platform_ui platform_animation platform_camera platform_scene platform_audio
  platform_window platform_tween platform_haptics platform_render platform_debugui platform_physics
  platform_pointer platform_model)

# toolkit: the toolkit core (toolkit/core/*) first, then the modules built on it
placer_module(toolkit_singletons    toolkit/core/singletons    DEPS placer_platform)
placer_module(toolkit_datastores    toolkit/core/datastores    DEPS placer_platform)
placer_module(toolkit_statemachines toolkit/core/statemachines DEPS toolkit_singletons)
placer_module(toolkit_extensions    toolkit/core/extensions    DEPS placer_platform)
placer_module(toolkit_device        toolkit/core/device        DEPS toolkit_singletons)
target_compile_definitions(toolkit_device PRIVATE PLACER_APP_VERSION="${PLACER_VERSION_STRING}")
placer_module(toolkit_build         toolkit/core/build         DEPS toolkit_singletons)
placer_module(toolkit_patterns      toolkit/core/patterns      DEPS placer_platform)
add_library(toolkit_core INTERFACE)
target_link_libraries(toolkit_core INTERFACE toolkit_singletons toolkit_datastores toolkit_statemachines
  toolkit_extensions toolkit_device toolkit_build toolkit_patterns)
placer_module(toolkit_remote    toolkit/remote    DEPS toolkit_core)
placer_module(toolkit_menus     toolkit/menus     DEPS toolkit_core)
placer_module(toolkit_levels    toolkit/levels    DEPS toolkit_core)
placer_module(toolkit_camera    toolkit/camera    DEPS toolkit_core)
placer_module(toolkit_input     toolkit/input     DEPS toolkit_core)
placer_module(toolkit_audio     toolkit/audio     DEPS toolkit_core)
placer_module(toolkit_inspector toolkit/inspector DEPS toolkit_core)
placer_module(toolkit_analytics toolkit/analytics DEPS toolkit_core)
add_library(placer_toolkit INTERFACE)
target_link_libraries(placer_toolkit INTERFACE toolkit_core toolkit_remote toolkit_menus
  toolkit_levels toolkit_camera toolkit_input toolkit_audio toolkit_inspector toolkit_analytics)

# examples: the toolkit's demonstration screens, for the demo scenes of the runner
placer_module(placer_examples examples DEPS placer_toolkit)

# sdk
placer_module(placer_sdk sdk DEPS placer_toolkit)

# game
placer_module(game_core     game/core     DEPS placer_sdk)
placer_module(game_liveops  game/liveops  DEPS game_core)
placer_module(game_flow     game/flow     DEPS game_liveops)
placer_module(game_player   game/player   DEPS game_flow)
placer_module(game_goldchain game/goldchain DEPS game_player)
placer_module(game_stations game/stations DEPS game_player)
add_library(placer_game INTERFACE)
target_link_libraries(placer_game INTERFACE game_core game_liveops game_flow game_player game_goldchain game_stations)
