// Runs before the game's main: the data folder is IndexedDB's copy, loaded before the game reads
// its preference store, so a reload or a closed tab keeps every unlock. Without a usable IndexedDB
// (none at all, site data blocked, a database that cannot be opened) the folder stays in memory,
// the game starts all the same, and Module.toyshelfStorage says why nothing lasts: the game reads
// it and shows its notice.
// Several tabs (or the installed app and a tab) share the one database: each copy to IndexedDB
// first takes up what another tab saved since this one last looked, under one Web Lock, so no
// tab's save replaces another's; a finished copy tells the other tabs, which take it up at once.
// Without Web Locks the same steps run unguarded.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var storage = Module.toyshelfStorage = { problem: '', generation: 0, mounted: false, failedLoad: false };
  storage.set = function (problem) {
    problem = problem ? String(problem) : '';
    if (problem === storage.problem) return;
    storage.problem = problem;
    storage.generation++;
    // A game at rest shows or drops its notice in its next frame, now.
    if (typeof Module.toyshelfWake === 'function') Module.toyshelfWake();
  };
  FS.mkdir('/data');
  var storeFile = '/data/prefs.json';
  // The store as this tab last knew it in IndexedDB: what another tab's save is measured against.
  storage.known = null;
  storage.withLock = function (work) {
    var locks = null;
    try {
      locks = typeof navigator !== 'undefined' && navigator.locks && typeof navigator.locks.request === 'function'
        ? navigator.locks : null;
    } catch (e) {
    }
    var ran = false;
    var run = function () {
      ran = true;
      return new Promise(work);
    };
    if (!locks) return run();
    // A lock refused (an opaque origin, a browser bug) must not stop the start or the saves.
    var unguarded = function (e) {
      console.warn('toyshelf: the data lock failed: ' + e);
      if (!ran) return run();
    };
    try {
      return locks.request('toyshelf-data', run).catch(unguarded);
    } catch (e) {
      return unguarded(e);
    }
  };
  storage.localText = function () {
    try {
      return FS.readFile(storeFile, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  };
  // IndexedDB's copy of the store, straight from the database: null when it has none.
  storage.savedText = function (callback) {
    IDBFS.getDB('/data', function (err, db) {
      if (err) return callback(err, null);
      try {
        var request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(storeFile);
        request.onsuccess = function () {
          var entry = request.result;
          callback(null, entry && entry.contents ? UTF8ArrayToString(entry.contents, 0, entry.contents.length) : null);
        };
        request.onerror = function (e) {
          e.preventDefault();
          callback(request.error || 'read failed', null);
        };
      } catch (e) {
        callback(e, null);
      }
    });
  };
  // Run under the lock: what another tab saved goes into this tab's store, this tab's own
  // changes on top.
  storage.catchUp = function (callback) {
    storage.savedText(function (err, theirs) {
      if (!err && theirs !== null && theirs !== storage.known && typeof Module.toyshelfTakeSaved === 'function') {
        try {
          Module.toyshelfTakeSaved(theirs, storage.known === null ? '' : storage.known);
          storage.known = theirs;
        } catch (e) {
          console.warn('toyshelf: cannot take up another tab\'s save: ' + e);
        }
      }
      callback();
    });
  };
  var channel = null;
  try {
    channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel('toyshelf-data') : null;
  } catch (e) {
  }
  storage.push = function (done) {
    storage.withLock(function (release) {
      storage.catchUp(function () {
        var text = storage.localText();
        var finish = function (err) {
          if (!err && text !== null) storage.known = text;
          release();
          if (!err && channel) channel.postMessage('saved');
          done(err);
        };
        try {
          FS.syncfs(false, finish);
        } catch (e) {
          finish(e);
        }
      });
    });
  };
  if (channel) {
    channel.onmessage = function () {
      if (!storage.mounted || storage.failedLoad) return;
      storage.withLock(function (release) {
        storage.catchUp(function () {
          storage.takenUp = (storage.takenUp | 0) + 1;
          if (typeof Module.onDataTakenUp === 'function') Module.onDataTakenUp(storage.takenUp);
          release();
        });
      });
    };
  }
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
  // Two first starts at once agree on one device id: the first makes it under the lock, the
  // other loads it.
  var idFile = '/data/device_id';
  var newDeviceId = function () {
    var bytes = new Uint8Array(8);
    crypto.getRandomValues(bytes);
    return Array.prototype.map.call(bytes, function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
  };
  storage.withLock(function (release) {
    var ready = function () {
      release();
      removeRunDependency('toyshelf-data');
    };
    var loaded = function (err) {
      if (err) {
        console.warn('toyshelf: cannot load saved data from IndexedDB: ' + err);
        storage.failedLoad = true;
        storage.set('saved data cannot be opened (' + err + ')');
        return ready();
      }
      storage.known = storage.localText();
      var hasId = false;
      try {
        FS.stat(idFile);
        hasId = true;
      } catch (e) {
      }
      if (hasId) return ready();
      try {
        FS.writeFile(idFile, newDeviceId());
        FS.syncfs(false, function (e) {
          if (e) {
            console.warn('toyshelf: saving to IndexedDB failed: ' + e);
            storage.set('saving to IndexedDB failed (' + e + ')');
          }
          ready();
        });
      } catch (e) {
        storage.set('saving to IndexedDB failed (' + e + ')');
        ready();
      }
    };
    try {
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
  });
});
