#!/usr/bin/env python3
"""Makes the web version's static site from a web build: the page, the game's script and wasm,
and the asset packages the page loads.

The first package ("core") holds what the logo, the menu and the board need: scenes, templates,
pictures, sounds and the menu's and the board's music (as OGG, a tenth of the WAV's bytes), the
Andika font and espeak-ng's data with the English dictionary. The tutorial video of each language
and each other language's dictionary are packages of their own, fetched when first needed
(web/page/page.js says when). No colour-emoji
font is shipped. packages.json lists every package with its files' resource paths and sizes.
"""
import argparse
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PACKAGER = Path("/usr/share/emscripten/tools/file_packager.py")
LANGUAGES = ["en", "fr", "de", "es", "pt"]
# espeak-ng's language files of the game's five languages (the rest of its list is left out).
ESPEAK_LANG_FILES = ["gmw/en", "gmw/en-US", "gmw/de", "roa/fr", "roa/es", "roa/pt", "roa/pt-BR"]


def espeak_data_folder():
    out = subprocess.run(["dpkg", "-L", "espeak-ng-data"], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if line.endswith("/espeak-ng-data") and Path(line, "phondata").exists():
            return Path(line)
    sys.exit("make-site: espeak-ng-data is not installed (scripts/install-deps installs it)")


def font(name):
    path = Path("/usr/share/fonts/truetype/andika") / name
    if not path.exists():
        sys.exit(f"make-site: {path} is missing (fonts-sil-andika)")
    return path


def stage(files, folder):
    """Copies {place in the page's file system: source file} into folder, as the packager wants it."""
    for place, source in files.items():
        target = folder / place.lstrip("/")
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)


def package(name, files, out, work):
    folder = work / name
    stage(files, folder)
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    # Each top folder of the stage is placed at the same path in the page's file system.
    preload = [f"{folder / top.name}@/{top.name}" for top in sorted(folder.iterdir())]
    subprocess.run([sys.executable, str(PACKAGER), str(out / f"{name}.data"), "--preload", *preload,
                    f"--js-output={out / (name + '.js')}", "--no-node"], check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    size = (out / f"{name}.data").stat().st_size
    return {"name": name, "bytes": size, "files": sorted(files)}


def ogg(wav, work):
    target = work / "ogg" / wav.relative_to(ROOT).with_suffix(".ogg")
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["sox", str(wav), "-C", "3", str(target)], check=True)
    return target


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    out = args.out
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    assets = ROOT / "assets"
    espeak = espeak_data_folder()

    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        core, video = {}, {}
        for f in sorted(assets.rglob("*")):
            if not f.is_file():
                continue
            rel = f.relative_to(assets).as_posix()
            if rel.startswith("Video/"):
                # One package a language: Tutorial_fr.ogv and TutorialSound_fr.ogg are French.
                lang = f.stem.rsplit("_", 1)[1] if "_" in f.stem else "en"
                video.setdefault(lang, {})[f"/assets/{rel}"] = f
            elif rel.startswith("Sound/") and f.suffix == ".wav":
                core[f"/assets/{Path(rel).with_suffix('.ogg').as_posix()}"] = ogg(f, work)
            else:
                core[f"/assets/{rel}"] = f
        core["/assets/Fonts/Andika-Regular.ttf"] = font("Andika-Regular.ttf")
        core["/assets/Fonts/Andika-Bold.ttf"] = font("Andika-Bold.ttf")
        for f in ["phondata", "phonindex", "phontab", "intonations", "en_dict"]:
            core[f"/espeak-ng-data/{f}"] = espeak / f
        for f in sorted((espeak / "voices" / "!v").iterdir()):
            core[f"/espeak-ng-data/voices/!v/{f.name}"] = f
        for f in ESPEAK_LANG_FILES:
            core[f"/espeak-ng-data/lang/{f}"] = espeak / "lang" / f

        packages = [package("core", core, out, work)]
        packages += [package(f"video-{lang}", files, out, work) for lang, files in sorted(video.items())]
        for lang in LANGUAGES[1:]:
            packages.append(package(f"voice-{lang}", {f"/espeak-ng-data/{lang}_dict": espeak / f"{lang}_dict"}, out, work))

    for f in ["grandset.js", "grandset.wasm"]:
        shutil.copyfile(args.build / "app" / f, out / f)
    for f in (ROOT / "web" / "page").iterdir():
        shutil.copyfile(f, out / f.name)
    listing = {"wasmBytes": (out / "grandset.wasm").stat().st_size, "packages": packages}
    for p in packages:
        p["gzipBytes"] = len(gzip.compress((out / f"{p['name']}.data").read_bytes(), 6))
    (out / "packages.json").write_text(json.dumps(listing, indent=1) + "\n")


if __name__ == "__main__":
    main()
