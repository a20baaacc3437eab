// Before the game starts: the save's folder is mounted on IndexedDB and filled from it, so the
// game opens the store that the last visit left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir("/tolvan");
    FS.mount(IDBFS, {}, "/tolvan");
    addRunDependency("tolvan-save");
    FS.syncfs(true, function (error) {
        if (error) {
            err("tolvan: the browser's storage cannot be read (" + error + "); starting unsaved");
        }
        removeRunDependency("tolvan-save");
    });
});
