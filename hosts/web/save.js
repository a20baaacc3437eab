// Before the game starts: the save's folder is mounted on IndexedDB and filled from it, so the
// game opens the store that the last visit left. Without IndexedDB (some private windows) the
// folder stays in memory and Module.tolvanNoStorage says why.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir("/tolvan");
    if (typeof indexedDB === "undefined" || !indexedDB) {
        Module.tolvanNoStorage = "no IndexedDB";
        return;
    }
    try {
        FS.mount(IDBFS, {}, "/tolvan");
    } catch (error) {
        Module.tolvanNoStorage = String(error);
        return;
    }
    addRunDependency("tolvan-save");
    FS.syncfs(true, function (error) {
        if (error) {
            Module.tolvanNoStorage = String(error);
        }
        removeRunDependency("tolvan-save");
    });
});
