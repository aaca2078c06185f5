// The import worker's side of the page: the files come as one message,
// {name, files: [{name, bytes}]}, go into the worker's own file system,
// and the program answers with one message of the importer's bytes.
(() => {
  // A program that cannot load or stops says so, rather than going quiet
  // until the page's time is up.
  Module.onAbort = (what) => postMessage({ problem: String(what) });
  const ready = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
  self.onmessage = async (event) => {
    await ready;
    const folder = '/import';
    FS.mkdir(folder);
    for (const file of event.data.files) FS.writeFile(folder + '/' + file.name, file.bytes);
    Module.ccall('ZeptImportFile', null, ['string'], [folder + '/' + event.data.name]);
  };
})();
