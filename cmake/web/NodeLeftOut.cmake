# The unit tests that cannot run under Node, per test executable, as Google Test filter patterns:
# placer_test leaves them out of discovery in the web build, so ctest never lists them there. The
# native build runs every one of them. docs/web.md lists them with the same reasons. A new test
# that starts a process (RunPlacer, RunProgram, fork) belongs here, or `scripts/web.sh --unit` fails.

# They start another process (fork and exec: the placer binary, a shell, Xvfb), or fork a child
# that dies or meets a full disk; WebAssembly under Node has one process and no fork.
set(placer_node_spawns
  AudioDemo.* Autoplay.* BoundsRun.* CohortRunBasic.* ConservationRun.* DesertRun.* EachLocation/CohortRun.*
  EachLocation/LocationRun.*
  GameFlowRun.* GuideRun.* InspectorFrame.* JoystickRun.* ModelClipRun.* ModelFilesRun.* PlayerWalkRun.*
  RemoteConfigRun.* RenderFixture.* RenderedClicks.* RenderedPictures.* RewardedButtonRun.* RunCondition.*
  Runner.* SceneFlag.* ScreenLayoutRun.* SdkLaunch.* SecondFingerRun.* SoundRun.* StationsRun.* TestAdsRun.*
  WatchRun.*
  GoldChainRun.OneScriptTurnsRiverDirtIntoNuggetsAndNuggetsIntoAGoldBar
  GoldChainRun.WithTwoStationsOfAKindTheExitPaysTheOneThatRan
  GoldChainRun.EachMiniGameCameraShowsItsDraggedObject
  GoldChainRun.TheSievingCameraFramesTheStationThatRunsWhereverTheLocationPutsIt
  MenuClick.AHeadlessRunClicksShownMenusAndStopsAtHiddenOnes
  PrefPreset.PresetsOutliveTheFirstLaunchClearAndABadOneIsABadCommandLine
  TouchDemo.TwoFingersFromAScriptPinchAndTurnAndOneFingerSwipes)
set(PLACER_NODE_LEFT_OUT_test_e2e ${placer_node_spawns})
set(PLACER_NODE_LEFT_OUT_test_platform_runtime
  LogFile.WhatTheBufferHoldsIsWrittenWhenTheProcessDiesOfASignal
  # Node's file system makes no named pipes, and its /dev/null opens as a plain file.
  LogFile.ANamedPipeOrADeviceIsRefusedAsTheLogWithoutBlocking)
set(PLACER_NODE_LEFT_OUT_test_platform_prefs PreferenceStoreTest.KilledWriterKeepsEveryReportedCommit)
set(PLACER_NODE_LEFT_OUT_test_platform_analytics
  AnalyticsService.AFullDiskCutsOneLineOnlyAndTheFailureIsSaidOnce
  AnalyticsService.ADiskTooFullForTheNewlineAfterACutLineIsSaidOnce)
# A game controller is the browser's Gamepad API, which Node does not have.
set(PLACER_NODE_LEFT_OUT_test_platform_haptics Haptics.WithADeviceAPulseRumblesTheFirstControllerThatCan)
