// The pictures' denser copies, the web's second download: fetched once the game has drawn its
// first frame, checked against the size and SHA-256 the build stamped in, kept in this build's
// offline cache beside the other files, and handed to the game, which swaps its pictures in place.
// A copy that is missing, not this build's or cannot be unpacked leaves the game at 1x.
'use strict';
window.toyshelfPictures = (function () {
  var name = 'toyshelf-2x.data';

  function hex(digest) {
    return Array.prototype.map.call(new Uint8Array(digest), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
  }
  function matches(build, bytes) {
    if (bytes.byteLength !== build.later[name].size) return Promise.resolve(false);
    // Without a secure origin there is no digest to hand: only the size is checked.
    if (!(window.crypto && crypto.subtle)) return Promise.resolve(true);
    return crypto.subtle.digest('SHA-256', bytes).then(function (d) { return hex(d) === build.later[name].sha256; });
  }
  // The files of a pack: a 4-byte length, a JSON index, the bytes in the index's order.
  function unpack(bytes) {
    var view = new DataView(bytes);
    var length = view.getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 4, length)));
    var at = 4 + length, files = [];
    index.files.forEach(function (f) {
      if (at + f.size > bytes.byteLength) throw new Error('the pack ends early');
      files.push({ path: f.path, bytes: new Uint8Array(bytes, at, f.size) });
      at += f.size;
    });
    return files;
  }
  // This build's pack: from the offline cache, else from the server, checked and then kept.
  function load(build, cache) {
    var url = name + '?v=' + build.version;
    var cached = cache ? cache.match(url) : Promise.resolve(undefined);
    return cached.then(function (hit) {
      if (hit) return hit.arrayBuffer().then(function (b) { return { bytes: b, from: 'cache' }; });
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error('the server answered ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        return matches(build, bytes).then(function (ok) {
          if (!ok) throw new Error('not this build\'s');
          var kept = cache ? cache.put(url, new Response(bytes, { headers: { 'Content-Type': 'application/octet-stream' } }))
                                .catch(function () {}) : null;
          return Promise.resolve(kept).then(function () { return { bytes: bytes, from: 'network', checked: true }; });
        });
      });
    }).then(function (got) {
      // A cached copy is checked too: a cache is storage, and storage can hold anything.
      if (got.checked) return got;
      return matches(build, got.bytes).then(function (ok) {
        if (!ok) throw new Error('the kept copy is not this build\'s');
        return got;
      });
    });
  }

  return {
    // After the first frame: fetch, check, keep and hand over the pack.
    start: function (build, module) {
      var page = window.toyshelf;
      if (!build.later || !build.later[name] || !module.addAssetFiles) return;
      var open = window.caches ? caches.open('toyshelf-' + build.version).catch(function () { return null; })
                               : Promise.resolve(null);
      open.then(function (cache) { return load(build, cache); }).then(function (got) {
        module.addAssetFiles(unpack(got.bytes));
        page.picturesFrom = got.from;
        page.picturesArrived = (page.picturesArrived || 0) + 1;
        // A game at rest looks for them in its next frame, now.
        if (typeof module.toyshelfWake === 'function') module.toyshelfWake();
      }).catch(function (e) {
        page.picturesError = String(e && e.message ? e.message : e);
        console.warn('toyshelf: the pictures stay at 1x: ' + page.picturesError);
      });
    }
  };
})();
