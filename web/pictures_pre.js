// Lets the page put files that arrive after the start (the pictures' denser copies) into the
// game's asset folder; the game looks for them when window.toyshelf.picturesArrived changes.
Module['addAssetFiles'] = function (files) {
  files.forEach(function (f) {
    var slash = f.path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree('/assets/' + f.path.slice(0, slash));
    FS.writeFile('/assets/' + f.path, f.bytes);
  });
};
