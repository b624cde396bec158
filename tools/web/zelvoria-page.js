// Starts the game in its page: holds the record against a second tab (Web Locks), reads the record
// from IndexedDB before the game's first frame, hands its writes back to IndexedDB, and loads the
// game's files and code. The game's side is src/platform/web.
'use strict';

(function () {
  var DB_NAME = 'zelvoria';
  var STORE = 'entries';
  var RETRY_MS = 3000;

  function say(text) {
    var message = document.getElementById('message');
    message.textContent = text;
    message.style.display = 'block';
  }

  function describeStorageError(error) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return 'the browser\'s storage for this page is full';
    if (name === 'InvalidStateError' || name === 'SecurityError' || name === 'UnknownError') {
      return 'this browser does not keep data for this page (a private window?)';
    }
    return 'the browser\'s storage refused it' + (name ? ' (' + name + ')' : '');
  }

  // The writes of the record, in order per entry: only the newest text of an entry waiting counts, a
  // failed one is tried again after a while, and the counts tell the game how saving goes.
  function SaveQueue(db, openError) {
    this.db = db;
    this.openError = openError;
    this.failing = false;
    this.reason = '';
    this.written = 0;
    this.failed = 0;
    this.waiting = new Map();
    this.busy = new Set();
    this.retryTimer = null;
  }
  SaveQueue.prototype.put = function (key, text) {
    this.waiting.set(key, text);
    this.pump(key);
  };
  SaveQueue.prototype.pump = function (key) {
    if (this.busy.has(key) || !this.waiting.has(key)) return;
    var self = this;
    var text = this.waiting.get(key);
    this.waiting.delete(key);
    this.busy.add(key);
    var finished = false;
    var done = function (error) {
      if (finished) return;
      finished = true;
      self.busy.delete(key);
      if (error) {
        self.failed++;
        self.failing = true;
        self.reason = describeStorageError(error);
        if (!self.waiting.has(key)) self.waiting.set(key, text);
        self.retryLater();
        return;
      }
      self.written++;
      if (self.waiting.size === 0 && self.busy.size === 0) {
        self.failing = false;
        self.reason = '';
      }
      self.pump(key);
    };
    if (!this.db) {
      done(this.openError || {name: 'InvalidStateError'});
      return;
    }
    try {
      var tx = this.db.transaction(STORE, 'readwrite', {durability: 'strict'});
      tx.objectStore(STORE).put(text, key);
      tx.oncomplete = function () { done(null); };
      tx.onerror = function () { done(tx.error); };
      tx.onabort = function () { done(tx.error || {name: 'AbortError'}); };
    } catch (error) {
      done(error);
    }
  };
  SaveQueue.prototype.retryLater = function () {
    if (this.retryTimer) return;
    var self = this;
    this.retryTimer = setTimeout(function () {
      self.retryTimer = null;
      Array.from(self.waiting.keys()).forEach(function (key) { self.pump(key); });
    }, RETRY_MS);
  };

  // Every entry of the record; an empty record and the reason when the browser keeps none.
  function openRecord() {
    return new Promise(function (resolve) {
      var request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (error) {
        resolve({db: null, entries: new Map(), error: error});
        return;
      }
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onerror = function () { resolve({db: null, entries: new Map(), error: request.error}); };
      request.onsuccess = function () {
        var db = request.result;
        var entries = new Map();
        try {
          var tx = db.transaction(STORE, 'readonly');
          var cursor = tx.objectStore(STORE).openCursor();
          cursor.onsuccess = function () {
            var at = cursor.result;
            if (at) {
              if (typeof at.value === 'string') entries.set(String(at.key), at.value);
              at.continue();
            } else {
              resolve({db: db, entries: entries, error: null});
            }
          };
          cursor.onerror = function () { resolve({db: null, entries: new Map(), error: cursor.error}); };
        } catch (error) {
          resolve({db: null, entries: new Map(), error: error});
        }
      };
    });
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.body.appendChild(script);
    });
  }

  function start() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
    return openRecord().then(function (record) {
      if (record.error) {
        console.warn('Zelvoria: progress cannot be saved here: ' + describeStorageError(record.error));
      }
      var canvas = document.getElementById('canvas');
      window.Module = {
        canvas: canvas,
        zelvoriaRecord: record.entries,
        zelvoriaSaves: new SaveQueue(record.db, record.error),
        print: function (text) { console.log(text); },
        printErr: function (text) {
          // The game's log lines ("I|…", "W|…", "E|…") go to standard error; only its errors are errors.
          if (/^(E\||zelvoria:)/.test(text)) console.error(text);
          else if (/^W\|/.test(text)) console.warn(text);
          else console.log(text);
        },
        zelvoriaFirstFrame: function () { performance.mark('zelvoria-first-frame'); },
        zelvoriaFailed: function (why) { say('Zelvoria cannot start: ' + why); },
      };
      canvas.focus();
      return loadScript('zelvoria-files.js').then(function () { return loadScript('zelvoria.js'); });
    }).catch(function (error) {
      say('Zelvoria cannot start: ' + error.message);
    });
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('Zelvoria: no offline copy: ' + error);
    });
  }

  // One tab plays on the record at a time, as one copy of the game does on the desktop.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('zelvoria-record', {ifAvailable: true}, function (lock) {
      if (!lock) {
        say('Zelvoria is already open in another tab of this browser. Play there, or close that tab and reload this one.');
        return undefined;
      }
      // Held for as long as this page lives.
      return start().then(function () { return new Promise(function () {}); });
    });
  } else {
    start();
  }
})();
