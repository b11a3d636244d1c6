// The node build reads the real environment (the game's language, espeak-ng's data folder, the
// preferences folder), as the desktop program does. Written plainly: emscripten 3.1.6's
// minifier does not take destructuring.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var env = process.env;
  for (var name in env) ENV[name] = env[name];
});
