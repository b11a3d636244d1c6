// The page's game finds its assets and espeak-ng's data where web/make-site.py packs them.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.GRANDSET_ASSETS = "/assets";
  ENV.ESPEAK_DATA_PATH = "/";
});
