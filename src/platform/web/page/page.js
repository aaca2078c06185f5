// The page around the programs: the canvas and text screen the machine
// draws on, the page's controls, and the program folder kept in the
// browser's IndexedDB.
(() => {
  const HOME = '/home/web_user';
  const FOLDER = HOME + '/zept';
  const DATA = '/opt/zept/DATA';
  const TEXT_LINES = 25;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const context = canvas.getContext('2d');
  const textScreen = $('text-screen');
  const page = {};
  Module.zeptPage = page;
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => console.error(line);

  function note(text) {
    $('note').textContent = text;
    $('note').title = text;
  }

  // --- screen ---
  const pixelRatio = () => window.devicePixelRatio || 1;
  page.screenArea = () => {
    const screen = $('screen');
    return [Math.floor(screen.clientWidth * pixelRatio()), Math.floor(screen.clientHeight * pixelRatio())];
  };
  page.sizeCanvas = (width, height) => {
    canvas.style.width = width / pixelRatio() + 'px';
    canvas.style.height = height / pixelRatio() + 'px';
  };
  page.canvasBox = () => canvas.getBoundingClientRect();
  // The frame's pixels; only the box x, y, w, h of them changed.
  page.showFrame = (rgba, width, height, x, y, w, h) => {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const pixels = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width);
    context.putImageData(pixels, 0, 0, x, y, w, h);
  };
  page.showTextScreen = (text) => {
    canvas.hidden = text;
    textScreen.hidden = !text;
    if (!text && document.activeElement === document.body) canvas.focus();
  };
  let firstLine = true;
  page.printLine = (line) => {
    console.log(line);
    const lines = firstLine ? [] : textScreen.textContent.split('\n');
    firstLine = false;
    lines.push(line);
    textScreen.textContent = lines.slice(-TEXT_LINES).join('\n');
  };
  page.reportFatal = (text) => console.error(text);
  // The program itself failed (or never loaded): say so where it was.
  Module.onAbort = (what) => {
    page.showTextScreen(true);
    $('ended').hidden = true;
    textScreen.textContent = 'ZEPT Designer stopped: ' + what + '\nReload the page to start it again.';
  };
  page.toggleFullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('screen').requestFullscreen();
  };
  $('full-screen').addEventListener('click', () => {
    page.toggleFullScreen();
    canvas.focus();
  });
  // Right clicks belong to the program, not to the page's menu.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('mousedown', () => canvas.focus());

  page.controlFocused = () => {
    const a = document.activeElement;
    return !!a && ['BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'A', 'LABEL'].includes(a.tagName);
  };

  function offerFile(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  let shots = 0;
  page.saveScreenshot = (rgba, width, height) => {
    const shot = document.createElement('canvas');
    shot.width = width;
    shot.height = height;
    shot.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width), 0, 0);
    const name = 'SHOT' + String(++shots).padStart(4, '0') + '.PNG';
    shot.toBlob((png) => offerFile(name, png, 'image/png'), 'image/png');
  };

  // --- models in and out ---
  // The page's requests wait here until the editor's main loop takes them.
  const requests = [];
  page.takeRequest = () => requests.shift() || null;
  page.offerDownload = (name, bytes) => offerFile(name, bytes, 'application/octet-stream');
  $('download').addEventListener('click', () => {
    requests.push('download ' + $('download-format').value);
    canvas.focus();
  });

  const MODEL_LIMIT = 16 << 20;
  // A name the program folder can hold: no folders, no control characters.
  function folderName(name) {
    let plain = name.replace(/^.*[\\/]/, '').replace(/[\x00-\x1f\x7f:*?"<>|]/g, '_').trim();
    if (/[^\x20-\x7e]/.test(plain)) plain = shortName(plain);
    return plain && plain !== '.' && plain !== '..' ? plain : 'MODEL.3DP';
  }
  // A name with letters the editor's code page may lack, in the 8.3 form
  // Save As gives: accents dropped, anything else not plain an underscore.
  function shortName(name) {
    const dot = name.lastIndexOf('.');
    const part = (s, most) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '')
      .replace(/[^A-Za-z0-9!#$%&'()\-@^_`{}~]/g, '_').toUpperCase().slice(0, most);
    const base = part(dot > 0 ? name.slice(0, dot) : name, 8) || 'MODEL';
    return dot > 0 ? base + '.' + part(name.slice(dot + 1), 3) : base;
  }
  // What an upload replaced, so that a model the editor does not open
  // leaves the folder as it was.
  const uploads = new Map();
  async function openModel(files) {
    if (!running) return;
    const file = files.find((f) => /\.3dp$/i.test(f.name));
    if (!file) {
      importModel(files);
      return;
    }
    if (file.size > MODEL_LIMIT) {
      note(file.name + ' is too large to be a ZEPT model.');
      return;
    }
    const name = folderName(file.name);
    const target = FOLDER + '/' + name;
    const there = FS.analyzePath(target).exists;
    if (there &&
        !window.confirm(name + ' is already in the program folder. Replace it with the one from your computer?'))
      return;
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      uploads.set(target, there ? FS.readFile(target) : null);
      FS.writeFile(target, bytes);
    } catch (e) {
      note(name + ' could not be put into the program folder: ' + e);
      return;
    }
    page.keepFiles();
    requests.push('open ' + target);
    note(name === file.name ? name + ' is in the program folder; the editor opens it.'
      : file.name + ' is in the program folder as ' + name + '; the editor opens it.');
    canvas.focus();
  }

  // --- foreign mesh files ---
  // A file of another format goes into a folder the page does not keep,
  // with the files beside it that formats name (an OBJ's MTL, a glTF's
  // buffers), and the editor imports it as its Import command does. The
  // file the user meant is the first that is no such companion.
  const IMPORTS = '/tmp/import';
  const IMPORT_LIMIT = 128 << 20;
  const COMPANION = /\.(mtl|bin)$/i;
  async function importModel(files) {
    const main = files.find((f) => !COMPANION.test(f.name)) || files[0];
    const total = files.reduce((sum, f) => sum + f.size, 0);
    if (total > IMPORT_LIMIT) {
      note(main.name + ' is larger than the ' + (IMPORT_LIMIT >> 20) + ' MiB the page imports.');
      return;
    }
    const name = folderName(main.name);
    try {
      // Only this file's: what an import before brought goes.
      if (!FS.analyzePath(IMPORTS).exists) FS.mkdirTree(IMPORTS);
      for (const old of FS.readdir(IMPORTS)) if (old !== '.' && old !== '..') FS.unlink(IMPORTS + '/' + old);
      for (const f of files) FS.writeFile(IMPORTS + '/' + folderName(f.name), new Uint8Array(await f.arrayBuffer()));
    } catch (e) {
      note(main.name + ' could not be read: ' + e);
      return;
    }
    requests.push('import ' + IMPORTS + '/' + name);
    note(main.name + ': the editor imports it into the model, as File > Import Model does.');
    canvas.focus();
  }

  // The mesh library runs in a worker of its own (zept-import.js), a new
  // one for each file: one that runs past the time allowed is ended, and
  // its memory cannot grow beyond the 2 GiB its program was linked with.
  let importing = null;
  let imported = null;
  page.startImport = (path, seconds) => {
    imported = null;
    const end = (result) => {
      if (!importing) return;
      clearTimeout(importing.timer);
      importing.worker.terminate();
      importing = null;
      imported = result;
    };
    const folder = path.replace(/\/[^/]*$/, '');
    const name = path.slice(folder.length + 1);
    let files;
    try {
      const near = FS.readdir(folder).filter((n) => n !== name && COMPANION.test(n));
      files = [name, ...near].map((n) => ({ name: n, bytes: FS.readFile(folder + '/' + n) }));
    } catch (e) {
      imported = { problem: 'the page could not read it' };
      return;
    }
    if (files.reduce((sum, f) => sum + f.bytes.length, 0) > IMPORT_LIMIT) {
      imported = { problem: 'it is larger than the ' + (IMPORT_LIMIT >> 20) + ' MiB the page imports' };
      return;
    }
    let worker;
    try {
      worker = new Worker('zept-import.js');
    } catch (e) {
      imported = { problem: 'the importer could not be started (' + e.message + ')' };
      return;
    }
    importing = {
      worker,
      timer: setTimeout(() => end({
        problem: 'it took the importer longer than ' + seconds + (seconds === 1 ? ' second' : ' seconds'),
      }), seconds * 1000),
    };
    worker.onmessage = (e) => end(e.data.problem ? { problem: 'the importer stopped (' + e.data.problem + ')' }
      : { bytes: new Uint8Array(e.data) });
    worker.onerror = (e) => {
      e.preventDefault();
      end({ problem: 'the importer crashed (' + (e.message || 'it could not be loaded') + ')' });
    };
    worker.postMessage({ name, files }, files.map((f) => f.bytes.buffer));
  };
  page.importEnded = () => imported;
  // How many answers the editor has taken, for whoever waits for one.
  page.importsAnswered = 0;
  page.takeImport = () => {
    const result = imported;
    imported = null;
    page.importsAnswered++;
    return result;
  };

  page.modelNotOpened = (path) => {
    if (!uploads.has(path)) return;
    const before = uploads.get(path);
    uploads.delete(path);
    try {
      if (before) FS.writeFile(path, before);
      else FS.unlink(path);
    } catch (e) {
      // gone already
    }
    page.keepFiles();
    note(path.replace(/^.*\//, '') + ' was not opened; the program folder is as it was.');
  };
  $('download-format').addEventListener('change', () => canvas.focus());
  $('open-file').addEventListener('change', (e) => {
    if (e.target.files.length) openModel([...e.target.files]);
    e.target.value = '';
  });
  // A file dropped anywhere on the page is opened, never shown by the browser
  // in the page's place.
  const screenArea = $('screen');
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    screenArea.classList.add('dropping');
  });
  document.addEventListener('dragleave', (e) => {
    if (!e.relatedTarget) screenArea.classList.remove('dropping');
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    screenArea.classList.remove('dropping');
    if (e.dataTransfer.files.length) openModel([...e.dataTransfer.files]);
  });

  // --- the end of a program ---
  let restart = false;
  page.programEnded = (status) => {
    $('ended-line').textContent =
      status === 0 ? 'ZEPT Designer has ended.' : 'ZEPT Designer has ended with error ' + status + '.';
    $('ended').hidden = false;
    $('restart').focus();
  };
  page.takeRestart = () => {
    const asked = restart;
    restart = false;
    return asked;
  };
  $('restart').addEventListener('click', () => {
    $('ended').hidden = true;
    textScreen.textContent = '';
    firstLine = true;
    restart = true;
  });

  // --- files ---
  // The program folder lives in IndexedDB (IDBFS's database and records);
  // DATA/ comes with the page and is only linked into the folder, never
  // stored. Every write and removal is written through at once; a save
  // waits for its write and fails with it.
  const STORE = 'FILE_DATA';
  // The record of the tab that holds the folder, where the browser has no
  // Web Locks; without a timestamp IDBFS's index never lists it.
  const OWNER = '\u0000zept-owner';
  const LOCK = 'zept-program-folder';
  const BEAT_MS = 2000, STALE_MS = 10000;
  // The tab's own name, kept over its reloads.
  const me = sessionStorage.getItem(LOCK) || Math.random().toString(36).slice(2) + Date.now().toString(36);
  sessionStorage.setItem(LOCK, me);
  let db = null;        // null: a folder in memory only
  let mount = null;
  let owner = false;    // this tab writes the folder
  // When this tab last wrote its claim's heartbeat: no other tab can have
  // taken the folder before STALE_MS have passed since.
  let claimedAt = 0;
  let running = false;  // the programs run in this tab
  let known = {};       // path -> the modification time the store holds
  const dirty = new Set();
  let queue = Promise.resolve();
  let leaving = null;   // [path, bytes]: what the editor's Exit would write

  function keepDataOut() {
    const localSet = IDBFS.getLocalSet;
    const data = FOLDER + '/DATA';
    IDBFS.getLocalSet = (mounted, callback) =>
      localSet(mounted, (error, set) => {
        if (!error)
          for (const path of Object.keys(set.entries))
            if (path === data || path.startsWith(data + '/')) delete set.entries[path];
        callback(error, set);
      });
  }

  function localEntries() {
    let entries = {};
    IDBFS.getLocalSet(mount, (error, set) => {
      if (error) throw error;
      entries = set.entries;
    });
    return entries;
  }

  function reasonOf(error) {
    if (error && error.name === 'QuotaExceededError') return "the browser's storage for the page is full";
    return 'the browser did not keep it' + (error && error.name ? ' (' + error.name + ')' : '');
  }

  // One transaction: every file changed since the last one is put, every
  // removed one deleted. Resolves to '' or the reason nothing was kept.
  // With `closing`, the transaction is committed at once (the page goes).
  function writeThrough(closing) {
    if (!db) return Promise.resolve('');
    if (!owner) return Promise.resolve('another tab holds the program folder');
    // A page that goes cannot look at the claim in its last transaction: a
    // tab asleep past the stale time may have lost the folder, and writes
    // nothing then.
    if (closing && !navigator.locks && Date.now() - claimedAt >= STALE_MS - BEAT_MS) {
      lostFolder();
      return Promise.resolve('another tab may hold the program folder');
    }
    const local = localEntries();
    const put = Object.keys(local).filter((p) => dirty.has(p) || known[p] !== local[p].timestamp.getTime());
    const gone = Object.keys(known).filter((p) => !(p in local));
    if (!put.length && !gone.length && !closing) return Promise.resolve('');
    dirty.clear();
    return new Promise((resolve) => {
      let transaction, failure = null;
      const fail = (error) => {
        put.forEach((p) => dirty.add(p));
        resolve(reasonOf(error));
      };
      try {
        transaction = db.transaction([STORE], 'readwrite');
        const store = transaction.objectStore(STORE);
        // A page that goes has no turn left to hear the answer.
        if (!navigator.locks && !closing)
          store.get(OWNER).onsuccess = (e) => {
            if ((e.target.result || {}).id === me) return;
            failure = 'another tab holds the program folder';
            lostFolder();
            transaction.abort();
          };
        for (const p of put.sort())
          IDBFS.loadLocalEntry(p, (error, entry) => {
            if (error) throw error;
            store.put(entry, p);
          });
        for (const p of gone.sort().reverse()) store.delete(p);
        if (closing && !navigator.locks) store.delete(OWNER);
      } catch (e) {
        if (transaction) transaction.abort();
        fail(e);
        return;
      }
      transaction.oncomplete = () => {
        for (const p of put) known[p] = local[p].timestamp.getTime();
        for (const p of gone) delete known[p];
        resolve('');
      };
      transaction.onabort = () => {
        if (failure) {
          put.forEach((p) => dirty.add(p));
          resolve(failure);
        } else {
          fail(transaction.error);
        }
      };
      if (closing && transaction.commit) transaction.commit();
    });
  }

  // Waits until the store holds path: '' or the reason it does not.
  page.keepFile = (path) => {
    dirty.add(path);
    return (queue = queue.then(() => writeThrough(false)));
  };
  page.keepFiles = () => {
    queue = queue.then(() => writeThrough(false)).then((reason) => {
      if (reason) note('Your files could not be kept in this browser: ' + reason + '.');
      return reason;
    });
  };
  // Resolves once every written file is in IndexedDB.
  page.filesSettled = () => queue.then(() => {});
  page.keepsFolder = (path) => path === HOME || path.startsWith(HOME + '/');
  page.writeOnLeaving = (path, bytes) => {
    leaving = path ? [path, bytes] : null;
  };

  // The page goes (closed, reloaded, navigated away): the editor's settings
  // as Exit writes them, then one last write through, sent before the page
  // is gone.
  function leavePage(e) {
    if (!owner) return;
    if (leaving) {
      try {
        FS.writeFile(leaving[0], leaving[1]);
      } catch (error) {
        // the folder is gone: nothing to keep
      }
    }
    writeThrough(!e.persisted);
    if (!e.persisted && channel) channel.postMessage('gone');
  }

  // Removals are written through as writes are.
  function followRemovals() {
    for (const name of ['unlink', 'rmdir', 'rename']) {
      const call = FS[name];
      FS[name] = (...args) => {
        const result = call(...args);
        if (owner) page.keepFiles();
        return result;
      };
    }
  }

  function openStore() {
    return new Promise((resolve) => {
      if (!window.indexedDB) {
        resolve(null);
        return;
      }
      try {
        IDBFS.getDB(HOME, (error, opened) => resolve(error ? null : opened));
      } catch (e) {
        resolve(null);
      }
    });
  }

  // --- one tab holds the folder ---
  // With Web Locks, a lock held for as long as the tab lives. Without them
  // (plain http from another host), a record in the store claimed in one
  // transaction, renewed by a heartbeat, and checked again by every write;
  // a tab that answers on the broadcast channel is alive however stale its
  // heartbeat (background tabs run timers rarely).
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
  let released = null;
  if (channel)
    channel.onmessage = (e) => {
      if (e.data === 'ask' && owner) channel.postMessage('here');
      if (e.data === 'gone' && released) released();
    };

  function answered() {
    if (!channel) return Promise.resolve(false);
    return new Promise((resolve) => {
      const listen = (e) => {
        if (e.data === 'here') resolve(true);
      };
      channel.addEventListener('message', listen);
      channel.postMessage('ask');
      setTimeout(() => {
        channel.removeEventListener('message', listen);
        resolve(false);
      }, 500);
    });
  }

  function claimRecord() {
    return new Promise((resolve) => {
      const transaction = db.transaction([STORE], 'readwrite');
      const store = transaction.objectStore(STORE);
      let claimed = false;
      store.get(OWNER).onsuccess = (e) => {
        const holder = e.target.result;
        if (holder && holder.id !== me && Date.now() - holder.beat < STALE_MS) return;
        claimed = true;
        claimedAt = Date.now();
        store.put({ id: me, beat: claimedAt }, OWNER);
      };
      transaction.oncomplete = () => resolve(claimed);
      transaction.onabort = () => resolve(false);
    });
  }

  function beat() {
    if (!owner) return;
    const transaction = db.transaction([STORE], 'readwrite');
    const store = transaction.objectStore(STORE);
    store.get(OWNER).onsuccess = (e) => {
      if ((e.target.result || {}).id !== me) return lostFolder();
      claimedAt = Date.now();
      store.put({ id: me, beat: claimedAt }, OWNER);
    };
  }

  async function claimFolder() {
    if (!db) return true;
    if (navigator.locks)
      return new Promise((resolve) => {
        navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
          resolve(!!lock);
          return lock ? new Promise(() => {}) : undefined;
        });
      });
    if (await answered()) return false;
    if (!(await claimRecord())) return false;
    setInterval(beat, BEAT_MS);
    return true;
  }

  // Resolves when the tab holding the folder has gone.
  function folderReleased() {
    if (navigator.locks)
      return new Promise((resolve) => {
        navigator.locks.request(LOCK, () => {
          resolve();
          return new Promise(() => {});
        });
      });
    return new Promise((resolve) => {
      released = resolve;
      const look = () => {
        const transaction = db.transaction([STORE], 'readonly');
        transaction.objectStore(STORE).get(OWNER).onsuccess = (e) => {
          const holder = e.target.result;
          if (!holder || Date.now() - holder.beat >= STALE_MS) resolve();
          else setTimeout(look, BEAT_MS);
        };
      };
      look();
    });
  }

  const controls = () => document.querySelectorAll('header button, header select, header input, header label.button');
  function enableControls(enabled) {
    for (const c of controls()) {
      if (c.tagName === 'LABEL') c.classList.toggle('disabled', !enabled);
      else c.disabled = !enabled;
    }
  }

  // This tab loads nothing and writes nothing while another holds the
  // folder; it offers to take over once that one has gone.
  async function waitAsBlocked() {
    enableControls(false);
    textScreen.textContent =
      'ZEPT Designer is already open in another tab or window of this browser.\n' +
      'This tab loads and writes nothing while it is; close it there to work here.';
    for (;;) {
      await folderReleased();
      textScreen.textContent = 'ZEPT Designer has been closed in the other tab.\n';
      const take = document.createElement('button');
      take.type = 'button';
      take.id = 'take-over';
      take.textContent = 'Open ZEPT Designer here';
      textScreen.append(take);
      await new Promise((resolve) => take.addEventListener('click', resolve, { once: true }));
      if (navigator.locks || (await claimFolder())) return;
      textScreen.textContent = 'ZEPT Designer was opened in another tab first.\n';
    }
  }

  // Without Web Locks a tab can find, after a long sleep, that another has
  // taken the folder: it writes nothing more.
  function lostFolder() {
    if (!owner) return;
    owner = false;
    note('ZEPT Designer was opened in another tab: this tab keeps nothing more. Download the model to keep it.');
  }

  function loadFolder() {
    return new Promise((resolve) => {
      FS.syncfs(true, (error) => {
        if (error) note('Your files could not be read from this browser: ' + error);
        resolve();
      });
    });
  }

  async function startPage() {
    addRunDependency('zept-files');
    db = await openStore();
    if (!(await claimFolder())) await waitAsBlocked();
    if (db) {
      mount = FS.mount(IDBFS, {}, HOME).mount;
      keepDataOut();
      await loadFolder();
      const entries = localEntries();
      for (const path of Object.keys(entries)) known[path] = entries[path].timestamp.getTime();
      owner = true;
    } else {
      note('This browser keeps no files for the page: models last until the page is closed: download them.');
      $('note').classList.add('warning');
    }
    followRemovals();
    try {
      FS.mkdir(FOLDER);
    } catch (e) {
      // kept from an earlier visit
    }
    try {
      FS.unlink(FOLDER + '/DATA');
    } catch (e) {
      // not there yet
    }
    FS.symlink(DATA, FOLDER + '/DATA');
    FS.chdir(FOLDER);
    enableControls(true);
    running = true;
    removeRunDependency('zept-files');
  }

  Module.preRun = (Module.preRun || []).concat([startPage]);
  window.addEventListener('pagehide', leavePage);
})();
