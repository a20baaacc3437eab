#!/usr/bin/env python3
"""Fails when an #include crosses a layer the wrong way, or a part of the game looks up what it
is given.

Usage: check_layers.py SOURCE_ROOT

Reads every C++ file under engine/, game/ and hosts/ and checks each #include line against the
rules below, and each line of code of the game against the lookups below; tests/, tools/ and
bench/ may include and look up what they exercise and are not read.
NOTE: every included name is normalised before the rules read it: a quoted include that names a
file next to the includer ("../x/Y.h") is judged by the path it resolves to, and any other name
by its normal form ("game/inn/../daycycle/X.h" is "game/daycycle/X.h"), so a `..` cannot slip
past a rule. An include through `..` is refused besides: every file names what it includes
from the source root.
"""

import os
import posixpath
import re
import sys
from typing import NamedTuple


class Rule(NamedTuple):
    files: str  # regex matched at the start of the file's path from the source root
    includes: str  # regex matched at the start of the included name
    exempt: tuple  # file paths or included names this rule lets through
    why: str


LIBRARIES = r"(SDL|sqlite3|curl/|jni(_md)?\.h|emscripten|GLES2/|EGL/|stb/)"
ENGINE_CORE = r"engine/(?!backend/)"

# Layers from the top: hosts, game, engine, and the backends that implement the engine.
RULES = (
    Rule(ENGINE_CORE, r"(game|hosts|engine/backend)/", (),
         "the engine knows neither the game, its hosts nor the backends that implement it"),
    Rule(ENGINE_CORE, LIBRARIES, (),
         "SDL, SQLite, libcurl, GL, stb, JNI and emscripten are reached only through the "
         "engine's backends"),
    Rule(r"engine/backend/", r"(game|hosts)/", (),
         "a backend implements the engine and knows nothing above it"),
    Rule(r"game/", r"(hosts|engine/backend)/", (),
         "the game sees only the engine's interfaces; the host picks the backends"),
    Rule(r"game/", r"(SDL|sqlite3|curl/|emscripten|GLES2/|EGL/|stb/)", (),
         "the game reaches SDL, SQLite, libcurl, GL, stb and the browser only through the engine"),
    Rule(r"game/", r"jni(_md)?\.h$", ("game/app/NativeEntry.cpp",),
         "only the native entry points of the app shell speak JNI"),
    # NativeHost.h belongs to the shell: it declares what the build packing the native library
    # supplies (hosts/jvm defines it), so the JVM host has to see it.
    Rule(r"hosts/", r"game/", ("game/app/AppShell.h", "game/app/NativeHost.h"),
         "a host reaches the game only through its shell"),
    # What several hosts share lives in hosts/common; each host's own folder is its alone.
    Rule(r"hosts/common/", r"hosts/(?!common/)", (),
         "what every host shares knows none of the hosts"),
    Rule(r"hosts/(?!desktop/)", r"hosts/desktop/", (),
         "only the desktop hosts use their own files; what they share is in hosts/common"),
    Rule(r"hosts/(?!web/)", r"hosts/web/", (), "only the browser host uses its own files"),
    Rule(r"hosts/(?!jvm/)", r"hosts/jvm/", (), "only the JVM host uses its own files"),
    # The phone's library (the JVM host and its backend set) is built without SDL.
    Rule(r"hosts/(jvm/|common/PhoneBackends\.cpp)", r"(SDL|engine/backend/sdl/)", (),
         "the phone's library has no SDL"),
    Rule(r"(engine/backend/(?!fetch/)|hosts/(?!web/))", r"emscripten", (),
         "only the browser's backend and host speak to emscripten"),
    # Inside the game: the store is below every phase of the day.
    Rule(r"game/save/", r"game/(daycycle|screen|inn|battle|story)/", (),
         "the store knows none of the phases of the day"),
)

# The phases of the day, each a class in its folder. A phase tells the day cycle that the day
# moves on through DayFlow: it includes neither the day cycle nor another phase.
PHASES = ("inn/Reception", "inn/EveningCall", "battle/Battle", "battle/BattleEnd", "inn/Breakfast",
          "inn/Departure", "story/Story", "story/TutorialGuide", "daycycle/Preparation",
          "daycycle/Title")
PHASE_FILES = r"game/(inn|battle|story)/|game/(%s)\.(h|cpp)$" % "|".join(
    re.escape(phase) for phase in PHASES)
PHASE_HEADERS = r"game/(%s)\.h$" % "|".join(re.escape(phase) for phase in PHASES)
RULES += (
    Rule(PHASE_FILES, r"game/daycycle/GameLayer\.h$", (),
         "a phase hands the day over through DayFlow, never through the day cycle itself"),
    Rule(r"game/(inn|battle|story)/", r"game/daycycle/(?!DayFlow\.h$)", (),
         "of the day cycle, the inn, the battle and the story see only DayFlow"),
    Rule(r"game/screen/", r"game/daycycle/", (),
         "the screen builds nodes only and knows nothing of the day cycle"),
    Rule(r"game/screen/", PHASE_HEADERS, (),
         "the screen builds nodes only and knows none of the phases"),
) + tuple(
    Rule(r"game/%s\.(h|cpp)$" % re.escape(phase),
         r"game/(%s)\.h$" % "|".join(re.escape(other) for other in PHASES if other != phase), (),
         "a phase hands the day over through DayFlow, never by reaching another phase")
    for phase in PHASES)


class Lookup(NamedTuple):
    files: str  # regex matched at the start of the file's path from the source root
    name: str  # the singleton's accessor
    exempt: tuple  # file paths this lookup is allowed in
    why: str


# The shell (game/app/) makes the store and the main layer; the day cycle takes the store once
# and hands it to every phase, window and figure it builds. The share dialog grants its reward
# on the main layer before it opens, so it reaches the main layer itself.
LOOKUPS = (
    Lookup(r"game/(?!app/)", "Setting::sharedInstance",
           ("game/save/Setting.cpp", "game/daycycle/GameLayer.cpp"),
           "the game's parts use the store they were given; only the shell and the day cycle "
           "look it up"),
    Lookup(r"game/(?!app/)", "GameLayer::sharedInstance",
           ("game/daycycle/GameLayer.cpp", "game/host/NativeCodeLauncher.cpp"),
           "the game's parts tell the day cycle through the DayFlow they were given"),
)
LOOKUP = {lookup.name: re.compile(r"\b%s\s*\(" % re.escape(lookup.name)) for lookup in LOOKUPS}

# Where an include goes through "..": judged apart from the layers, since the written name is
# not the file's name from the root.
PARENT = re.compile(r"(^|/)\.\.(/|$)")
PARENT_WHY = "an include names its file from the source root, not through .."

LAYERS = ("engine", "game", "hosts")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*(<([^>]+)>|"([^"]+)")')


def written_name(match):
    return match.group(2) or match.group(3)


def included_name(root, path, match):
    """The included name in its normal form: as a path from the root when it is quoted and
    names a file beside the includer, else the written name with its "." and ".." resolved."""
    name = written_name(match)
    if match.group(3):
        beside = os.path.normpath(os.path.join(root, os.path.dirname(path), name))
        if os.path.isfile(beside):
            return os.path.relpath(beside, root).replace(os.sep, "/")
    return posixpath.normpath(name)


def code_of(line):
    """The line without its // comment."""
    return line.split("//", 1)[0]


def violations(root, path, lines):
    for number, line in enumerate(lines, 1):
        for lookup in LOOKUPS:
            if (re.match(lookup.files, path) and path not in lookup.exempt
                    and LOOKUP[lookup.name].search(code_of(line))):
                yield f"{path}:{number}: {lookup.name}(): {lookup.why}"
        match = INCLUDE.match(line)
        if not match:
            continue
        if PARENT.search(written_name(match)):
            yield f"{path}:{number}: #include {match.group(1)}: {PARENT_WHY}"
        name = included_name(root, path, match)
        for rule in RULES:
            if (re.match(rule.files, path) and re.match(rule.includes, name)
                    and path not in rule.exempt and name not in rule.exempt):
                yield f"{path}:{number}: #include {match.group(1)}: {rule.why}"


def source_files(root):
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def main(argv):
    if len(argv) != 2:
        print("usage: check_layers.py SOURCE_ROOT", file=sys.stderr)
        return 2
    root = argv[1]
    found = []
    checked = 0
    for path in sorted(source_files(root)):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            found.extend(violations(root, path, source))
        checked += 1
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"{len(found)} line(s) cross a layer the wrong way", file=sys.stderr)
        return 1
    print(f"{checked} files checked; every include keeps to its layer, and no part of the game "
          "looks up what it is given")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
