// Linked before the game's own code: the store kept on IndexedDB, read before main runs and written
// after every frame, and the frame counts the page and its tests read.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('placer-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('placer: cannot read the stored data: ' + err);
    removeRunDependency('placer-store');
  });
});

// One write at a time; a frame that ends while one runs asks for another after it.
var placerWriting = false;
var placerWriteAgain = false;
function placerWrite() {
  if (placerWriting) {
    placerWriteAgain = true;
    return;
  }
  placerWriting = true;
  FS.syncfs(false, function (err) {
    placerWriting = false;
    if (err) console.error('placer: cannot write the stored data: ' + err);
    if (placerWriteAgain) {
      placerWriteAgain = false;
      placerWrite();
    }
    Module.placerWrites = (Module.placerWrites || 0) + 1;
  });
}

Module.placerFrames = 0;
Module.placerFrameDone = function () {
  if (Module.placerFrames++ === 0) {
    Module.placerFirstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
  placerWrite();
};

// Questions to the running game (web/tests use them). The game's loop is paused in its wait for
// the next frame between calls, so these call the exports directly rather than through ccall.
function placerAsk(call, text) {
  var size = lengthBytesUTF8(text) + 1;
  var ptr = _malloc(size);
  stringToUTF8(text, ptr, size);
  try {
    return call(ptr);
  } finally {
    _free(ptr);
  }
}
// "x y" in screen pixels (origin bottom left) of the object at an object path, or "".
Module.placerPoint = function (path) {
  return UTF8ToString(placerAsk(Module['_placer_web_point'], path));
};
Module.placerStoredInt = function (key, fallback) {
  return placerAsk(function (p) { return Module['_placer_web_pref_int'](p, fallback); }, key);
};
