// Under node, a program built with emscripten gets the process's environment (TAMSEL_REJOUE,
// TAMSEL_MAJ, a test's own variables), which emscripten would keep empty, and its working
// folder: the machine's own, mounted at its own path, and made the current one. The rest of
// the file system stays emscripten's in memory, whose descriptors can be duplicated onto
// standard output (the kit's trace, GoogleTest's captures), which node's own files cannot.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Object.assign(ENV, process.env);
  var ici = process.cwd();
  FS.mkdirTree(ici);
  FS.mount(NODEFS, { root: ici }, ici);
  FS.chdir(ici);
});
