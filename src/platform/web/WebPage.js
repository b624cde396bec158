// The page's side of the web backend (linked with --js-library): the player record in IndexedDB, the
// share sheet, opening pages, the clipboard and the page events the game hears. Every function runs
// on the browser's main thread, where the game's frame runs.
mergeInto(LibraryManager.library, {
  // The record's entries, read by the page from IndexedDB before the game started (Module.zelvoriaRecord).
  zelvoria_web_record_get__deps: ['$stringToNewUTF8'],
  zelvoria_web_record_get: function (keyPtr) {
    var record = Module['zelvoriaRecord'];
    var key = UTF8ToString(keyPtr);
    if (!record || !record.has(key)) return 0;
    return stringToNewUTF8(record.get(key));
  },

  // Hands a new text of an entry to IndexedDB and returns at once; the page's writer tells how the
  // writes went (zelvoria_web_save_status).
  zelvoria_web_record_put: function (keyPtr, textPtr) {
    var key = UTF8ToString(keyPtr);
    var text = UTF8ToString(textPtr);
    Module['zelvoriaRecord'].set(key, text);
    Module['zelvoriaSaves'].put(key, text);
  },

  // Which: 0 failing (0/1), 1 written, 2 failed.
  zelvoria_web_save_status: function (which) {
    var saves = Module['zelvoriaSaves'];
    return which === 0 ? (saves.failing ? 1 : 0) : which === 1 ? saves.written : saves.failed;
  },
  zelvoria_web_save_reason__deps: ['$stringToNewUTF8'],
  zelvoria_web_save_reason: function () {
    return stringToNewUTF8(Module['zelvoriaSaves'].reason || '');
  },

  // noopener: the page opened cannot reach back into the game's page.
  zelvoria_web_open: function (urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
  },

  zelvoria_web_copy_text: function (textPtr) {
    var text = UTF8ToString(textPtr);
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(text).catch(function (error) {
      console.warn('Zelvoria: the clipboard refused the text: ' + error);
    });
    return 1;
  },

  // The board's picture as a PNG file with the words: the Web Share API where the browser has it and
  // takes files, else the text and link on the clipboard and the picture downloaded. The answer comes
  // back through zelvoria_web_share_finished: 0 undetermined, 1 shared, 2 cancelled; target "" or
  // "clipboard".
  zelvoria_web_share: function (bytesPtr, size, namePtr, titlePtr, textPtr, urlPtr) {
    var bytes = HEAPU8.slice(bytesPtr, bytesPtr + size);
    var name = UTF8ToString(namePtr);
    var title = UTF8ToString(titlePtr);
    var text = UTF8ToString(textPtr);
    var url = UTF8ToString(urlPtr);
    var finish = function (result, target) {
      Module['ccall']('zelvoria_web_share_finished', null, ['number', 'string'], [result, target]);
    };
    var data = {title: title, text: text, url: url};
    var file = size > 0 ? new File([bytes], name, {type: 'image/png'}) : null;
    if (file) data.files = [file];
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(function () { finish(1, ''); }, function (error) {
        finish(error && error.name === 'AbortError' ? 2 : 0, '');
      });
      return;
    }
    var words = [text, url].filter(function (part) { return part; }).join(' ');
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(words).catch(function () {});
    }
    if (file) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    }
    finish(1, 'clipboard');
  },

  // Back stays on the page while the game is open: each Back press is one back key, and the entry is
  // put back for the next one. The page hidden pauses a running board (as the focus lost does) and
  // silences the sound; the first gesture wakes the sound, which browsers hold until one.
  zelvoria_web_listen: function () {
    history.pushState({zelvoria: true}, '');
    window.addEventListener('popstate', function () {
      history.pushState({zelvoria: true}, '');
      Module['_zelvoria_web_back']();
    });
    var audioContexts = function () {
      var contexts = [];
      if (typeof AL !== 'undefined' && AL.contexts) {
        for (var id in AL.contexts) {
          if (AL.contexts[id] && AL.contexts[id].audioCtx) contexts.push(AL.contexts[id].audioCtx);
        }
      }
      return contexts;
    };
    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      Module['_zelvoria_web_visibility'](hidden ? 1 : 0);
      audioContexts().forEach(function (context) {
        if (hidden) context.suspend(); else context.resume();
      });
    });
    var wake = function () {
      if (document.visibilityState === 'hidden') return;
      audioContexts().forEach(function (context) {
        if (context.state !== 'running') context.resume();
      });
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
      window.addEventListener(name, wake, true);
    });
  },

  // One of the game's files that is not in the page's package (a level's pictures, fetched when the
  // level is played): fetched from beside the page into the game's files at the same place under
  // /zelvoria/resources, then told to the game (zelvoria_web_resource_fetched: the reason it failed,
  // or "" when it is in place). Under the offline worker it comes from the cache.
  zelvoria_web_fetch_resource__deps: ['$FS'],
  zelvoria_web_fetch_resource: function (referencePtr, token) {
    var reference = UTF8ToString(referencePtr);
    var finish = function (failure) {
      Module['ccall']('zelvoria_web_resource_fetched', null, ['number', 'string'], [token, failure]);
    };
    fetch('resources/' + reference).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) {
      var path = '/zelvoria/resources/' + reference;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(bytes));
      finish('');
    }).catch(function (error) {
      finish(String(error && error.message || error) || 'failed');
    });
  },

  zelvoria_web_first_frame: function () {
    if (Module['zelvoriaFirstFrame']) Module['zelvoriaFirstFrame']();
  },
  zelvoria_web_failed: function (whyPtr) {
    if (Module['zelvoriaFailed']) Module['zelvoriaFailed'](UTF8ToString(whyPtr));
  },

  // The page's size in CSS pixels and its pixel ratio, for the window the game opens.
  zelvoria_web_viewport: function (which) {
    return which === 0 ? window.innerWidth : which === 1 ? window.innerHeight : window.devicePixelRatio || 1;
  },
});
