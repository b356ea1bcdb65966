// Runs inside the game's module before main(). The player's files (settings, save game, client
// id) live in SDL's per-user folder under /libsdl; that folder is backed by the browser's
// IndexedDB, read back here before the first screen, and pushed after every write by the
// platform layer (FS.syncfs(false)).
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
