# Every library of the project, bottom layer first. A layer links only the layers below it:
# platform <- toolkit <- sdk <- game <- app.

# platform: the engine layer
placer_module(platform_core       platform/core      DEPS glm::glm nlohmann_json::nlohmann_json)
placer_module(platform_prefs      platform/prefs     DEPS platform_core SQLite::SQLite3)
placer_module(platform_analytics  platform/analytics DEPS platform_core)
placer_module(platform_ui         platform/ui        DEPS platform_core)
placer_module(platform_animation  platform/animation DEPS platform_core)
placer_module(platform_camera     platform/camera    DEPS platform_core)
placer_module(platform_scene      platform/scene     DEPS platform_core)
placer_module(platform_audio      platform/audio     DEPS platform_core SDL2::SDL2)
placer_module(platform_window     platform/window    DEPS platform_core SDL2::SDL2)
add_library(placer_platform INTERFACE)
target_link_libraries(placer_platform INTERFACE platform_core platform_prefs platform_analytics
  platform_ui platform_animation platform_camera platform_scene platform_audio platform_window)

# toolkit
placer_module(toolkit_core      toolkit/core      DEPS placer_platform)
target_compile_definitions(toolkit_core PRIVATE PLACER_APP_VERSION="${PLACER_VERSION_STRING}")
placer_module(toolkit_remote    toolkit/remote    DEPS toolkit_core)
placer_module(toolkit_menus     toolkit/menus     DEPS toolkit_core)
placer_module(toolkit_levels    toolkit/levels    DEPS toolkit_core)
placer_module(toolkit_camera    toolkit/camera    DEPS toolkit_core)
placer_module(toolkit_input     toolkit/input     DEPS toolkit_core)
placer_module(toolkit_audio     toolkit/audio     DEPS toolkit_core)
placer_module(toolkit_inspector toolkit/inspector DEPS toolkit_core)
placer_module(toolkit_analytics toolkit/analytics DEPS toolkit_core platform_analytics)
add_library(placer_toolkit INTERFACE)
target_link_libraries(placer_toolkit INTERFACE toolkit_core toolkit_remote toolkit_menus
  toolkit_levels toolkit_camera toolkit_input toolkit_audio toolkit_inspector toolkit_analytics)

# sdk
placer_module(placer_sdk sdk DEPS placer_toolkit)

# game
placer_module(game_core     game/core     DEPS placer_sdk)
placer_module(game_liveops  game/liveops  DEPS game_core)
placer_module(game_player   game/player   DEPS game_core)
placer_module(game_goldchain game/goldchain DEPS game_player)
placer_module(game_stations game/stations DEPS game_player)
add_library(placer_game INTERFACE)
target_link_libraries(placer_game INTERFACE game_core game_liveops game_player game_goldchain game_stations)
