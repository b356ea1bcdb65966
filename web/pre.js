// Runs inside the game's module before main(). The player's files (settings, save game, client
// id) live in SDL's per-user folder under /libsdl; that folder is backed by the browser's
// IndexedDB, read back here before the first screen, and pushed after every write by the
// platform layer (Module.tmFlushPlayerFiles, from AtomicFile).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('player-files');
  var done = false;
  function finish(err) {
    if (done) return;
    done = true;
    // Without storage (a private window may refuse IndexedDB) the game still starts, with defaults.
    if (err) console.warn('Player files could not be read from browser storage: ' + err);
    removeRunDependency('player-files');
  }
  try {
    FS.syncfs(true, finish);
  } catch (e) {
    finish(e);
  }
});

// One push to IndexedDB at a time: a write that lands while one is running asks for another
// after it, so the last write always reaches storage and pushes never overtake each other.
(function () {
  var running = false;
  var again = false;
  function push() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('Player files could not be saved to browser storage: ' + err);
      if (again) push();
    });
  }
  Module['tmFlushPlayerFiles'] = function () {
    if (running) again = true;
    else push();
  };
  Module['tmPlayerFilesIdle'] = function () { return !running && !again; };
  // Leaving the page (closing the tab, going elsewhere) does not wait for a push that is still
  // waiting for its turn: it starts now, beside the one running.
  window.addEventListener('pagehide', function () {
    if (again) FS.syncfs(false, function () {});
  });
})();

// The game asks for full screen a frame after the press that chose it, outside the browser's
// event handler, so Emscripten would hold the request until the next press. Browsers allow it
// for a few seconds after a press (transient user activation): then it is made at once.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (typeof JSEvents === 'undefined' || !navigator.userActivation) return;
  var inHandler = JSEvents.canPerformEventHandlerRequests;
  JSEvents.canPerformEventHandlerRequests = function () {
    return inHandler.call(JSEvents) || navigator.userActivation.isActive;
  };
});
