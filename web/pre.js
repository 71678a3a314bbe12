// Runs before the game's main: the data folder is IndexedDB's copy, loaded before the game reads
// its preference store, so a reload or a closed tab keeps every unlock. Without a usable IndexedDB
// (none at all, site data blocked, a database that cannot be opened) the folder stays in memory,
// the game starts all the same, and Module.toyshelfStorage says why nothing lasts: the game reads
// it and shows its notice.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var storage = Module.toyshelfStorage = { problem: '', generation: 0, mounted: false, failedLoad: false };
  storage.set = function (problem) {
    problem = problem ? String(problem) : '';
    if (problem === storage.problem) return;
    storage.problem = problem;
    storage.generation++;
  };
  FS.mkdir('/data');
  var idb = null;
  try {
    idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
  } catch (e) {
    // Some browsers throw on the mere access when site data is blocked.
  }
  if (!idb) {
    storage.set('this browser keeps no saved data here (no IndexedDB)');
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  storage.mounted = true;
  addRunDependency('toyshelf-data');
  var loaded = function (err) {
    if (err) {
      console.warn('toyshelf: cannot load saved data from IndexedDB: ' + err);
      storage.failedLoad = true;
      storage.set('saved data cannot be opened (' + err + ')');
    }
    removeRunDependency('toyshelf-data');
  };
  try {
    FS.syncfs(true, loaded);
  } catch (e) {
    loaded(e);
  }
});
