// Runs inside the game's module before main(): the saves folder, the audio
// unlock and the hooks the game calls (web_main.cpp).

// saves.ini and options.ini live in /gemlash, kept in the browser's IndexedDB.
// The game starts only once the stored copy has been read back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/gemlash');
  FS.mount(IDBFS, {}, '/gemlash');
  addRunDependency('gemlash-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('gemlash: the saved games could not be read back', err);
    removeRunDependency('gemlash-saves');
  });
});

// Called after every save or options write: copies the folder to IndexedDB.
// Writes that come while a copy is under way are taken by one more copy.
(function () {
  var busy = false, again = false;
  function copy() {
    busy = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('gemlash: the saved games could not be stored', err);
      busy = false;
      Module.gemlashStored = (Module.gemlashStored || 0) + 1;
      if (again) copy();
    });
  }
  Module.gemlashSaveStorage = function () {
    if (busy) again = true;
    else copy();
  };
})();

// Browsers start sound only after the player has touched the page or pressed
// a key: the first such input resumes SDL's audio context.
(function () {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function unlock() {
    var sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return;
    if (sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (sdl.audioContext.state === 'running')
      events.forEach(function (e) { document.removeEventListener(e, unlock, true); });
  }
  events.forEach(function (e) { document.addEventListener(e, unlock, true); });
})();

Module.gemlashStarted = Module.gemlashStarted || function () {};
Module.gemlashEnded = Module.gemlashEnded || function () {};
Module.gemlashFailed = Module.gemlashFailed || function (why) { console.error(why); };
