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
    const plain = name.replace(/^.*[\\/]/, '').replace(/[\x00-\x1f\x7f:*?"<>|]/g, '_').trim();
    return plain && plain !== '.' && plain !== '..' ? plain : 'MODEL.3DP';
  }
  async function openModel(file) {
    if (!/\.3dp$/i.test(file.name)) {
      note('Only .3DP model files can be opened here: ' + file.name + ' is not one.');
      return;
    }
    if (file.size > MODEL_LIMIT) {
      note(file.name + ' is too large to be a ZEPT model.');
      return;
    }
    const name = folderName(file.name);
    const target = FOLDER + '/' + name;
    if (FS.analyzePath(target).exists &&
        !window.confirm(name + ' is already in the program folder. Replace it with the one from your computer?'))
      return;
    try {
      FS.writeFile(target, new Uint8Array(await file.arrayBuffer()));
    } catch (e) {
      note(name + ' could not be put into the program folder: ' + e);
      return;
    }
    page.keepFiles();
    requests.push('open ' + target);
    note(name + ' is in the program folder; the editor opens it.');
    canvas.focus();
  }
  $('download-format').addEventListener('change', () => canvas.focus());
  $('open-file').addEventListener('change', (e) => {
    if (e.target.files.length) openModel(e.target.files[0]);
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
    if (e.dataTransfer.files.length) openModel(e.dataTransfer.files[0]);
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
  // The program folder lives in IndexedDB; DATA/ comes with the page and is
  // only linked into the folder, never stored.
  function keepDataOut() {
    const localSet = IDBFS.getLocalSet;
    const data = FOLDER + '/DATA';
    IDBFS.getLocalSet = (mount, callback) =>
      localSet(mount, (error, set) => {
        if (!error)
          for (const path of Object.keys(set.entries))
            if (path === data || path.startsWith(data + '/')) delete set.entries[path];
        callback(error, set);
      });
  }

  let syncing = false, again = false, settled = [];
  page.keepFiles = () => {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) note('Your files could not be kept in this browser: ' + error);
      if (again) {
        again = false;
        page.keepFiles();
      } else {
        settled.splice(0).forEach((resolve) => resolve());
      }
    });
  };
  // Resolves once every written file is in IndexedDB.
  page.filesSettled = () => (syncing ? new Promise((resolve) => settled.push(resolve)) : Promise.resolve());

  function prepareFolder() {
    FS.mount(IDBFS, {}, HOME);
    keepDataOut();
    addRunDependency('zept-files');
    FS.syncfs(true, (error) => {
      if (error) note('This browser keeps no files for the page: your work lasts until the page is closed.');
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
      removeRunDependency('zept-files');
    });
  }

  // One page at a time owns the folder: two would overwrite each other's
  // files in IndexedDB.
  function holdFolder() {
    if (!navigator.locks) return;
    addRunDependency('zept-lock');
    navigator.locks.request('zept-program-folder', { ifAvailable: true }, (lock) => {
      if (!lock) {
        textScreen.textContent =
          'ZEPT Designer is already open in another tab or window of this browser.\n' +
          'Close it there, then reload this page.';
        return undefined;
      }
      removeRunDependency('zept-lock');
      return new Promise(() => {});
    });
  }

  Module.preRun = (Module.preRun || []).concat([holdFolder, prepareFolder]);
  window.addEventListener('pagehide', () => page.keepFiles());
})();
