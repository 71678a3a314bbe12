// Runs before the game's main: the data folder is IndexedDB's copy, loaded before the game reads
// its preference store, so a reload or a closed tab keeps every unlock.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('toyshelf-data');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (private windows of some browsers) the game still runs, unsaved.
    if (err) console.warn('toyshelf: cannot load saved data from IndexedDB: ' + err);
    removeRunDependency('toyshelf-data');
  });
});
