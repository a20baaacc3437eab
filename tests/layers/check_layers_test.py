#!/usr/bin/env python3
"""The include checker on small trees: each case writes one file and expects the checker to
pass it or to name the file, the line and the include it refuses.

Usage: check_layers_test.py CHECKER
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = None  # set from the command line

# (file written, its include line, refused?)
CASES = (
    ("engine/core/Director.cpp", '#include "engine/base/Log.h"', False),
    ("engine/core/Director.cpp", '#include "game/app/AppShell.h"', True),
    ("engine/scene/Sprite.h", '#include "hosts/common/HostSetup.h"', True),
    ("engine/core/HostCalls.cpp", '#include "engine/backend/jni/JniHostCalls.h"', True),
    ("engine/scene/Sprite.cpp", "#include <SDL.h>", True),
    ("engine/core/UserDefault.cpp", "#include <sqlite3.h>", True),
    ("engine/core/HttpClient.cpp", "#include <curl/curl.h>", True),
    ("engine/core/HostCalls.h", "#include <jni.h>", True),
    ("engine/backend/sdl/SdlAudio.cpp", "#include <SDL_mixer.h>", False),
    ("engine/backend/jni/JniSupport.h", "#include <jni.h>", False),
    ("engine/backend/null/NullRenderer.cpp", '#include "game/ui/Stage.h"', True),
    ("engine/backend/sqlite/Store.cpp", '#include "hosts/desktop/DesktopPaths.h"', True),
    ("game/inn/Room.cpp", '#include "engine/scene/Sprite.h"', False),
    ("game/inn/Room.cpp", '#include "engine/backend/null/NullRenderer.h"', True),
    ("game/ui/Stage.cpp", '#include "hosts/common/HostOverlay.h"', True),
    ("game/sound/SoundManager.cpp", "#include <SDL2/SDL_mixer.h>", True),
    ("game/save/Setting.cpp", "#include <sqlite3.h>", True),
    ("game/app/BaseScene.cpp", "#include <curl/curl.h>", True),
    ("game/app/NativeEntry.cpp", "#include <jni.h>", False),
    ("game/app/NativeHost.h", "#include <jni.h>", True),
    ("game/host/NativeCodeLauncher.cpp", "  #  include <jni.h>", True),
    ("hosts/common/HostSetup.cpp", '#include "game/app/AppShell.h"', False),
    ("hosts/jvm/NativeHost.cpp", '#include "game/app/NativeHost.h"', False),
    ("hosts/common/HostSetup.cpp", '#include "game/app/BaseScene.h"', True),
    ("hosts/desktop/HeadlessRunner.cpp", '#include "engine/backend/sdl/SdlRenderer.h"', False),
    ("hosts/web/WebGame.cpp", '#include "hosts/common/HostControls.h"', False),
    ("hosts/web/WebGame.cpp", '#include "hosts/desktop/DesktopPaths.h"', True),
    ("hosts/desktop/DesktopGame.cpp", '#include "hosts/common/BackendSet.h"', False),
    ("hosts/common/HostSetup.cpp", '#include "hosts/desktop/DesktopPaths.h"', True),
    ("hosts/common/BackendSet.cpp", '#include "hosts/jvm/Glue.h"', True),
    ("hosts/desktop/main.cpp", '#include "hosts/jvm/Glue.h"', True),
    ("hosts/jvm/NativeHost.cpp", '#include "hosts/common/BackendSet.h"', False),
    ("hosts/jvm/NativeHost.cpp", "#include <SDL.h>", True),
    ("hosts/common/PhoneBackends.cpp", '#include "engine/backend/sdl/SdlAudio.h"', True),
    ("hosts/common/WindowBackends.cpp", '#include "engine/backend/sdl/SdlAudio.h"', False),
    ("hosts/web/WebGame.cpp", "#include <emscripten.h>", False),
    ("hosts/web/WebGame.cpp", '#include "game/daycycle/GameLayer.h"', True),
    ("hosts/desktop/DesktopGame.cpp", '#include "hosts/web/WebGame.h"', True),
    ("hosts/desktop/DesktopGame.cpp", "#include <emscripten.h>", True),
    ("engine/backend/fetch/FetchHttpBackend.cpp", "#include <emscripten.h>", False),
    ("engine/backend/sqlite/SqliteSettingsStore.cpp", "#include <emscripten.h>", True),
    ("engine/core/HttpClient.cpp", "#include <emscripten/fetch.h>", True),
    ("game/app/BaseScene.cpp", "#include <emscripten.h>", True),
    # Quoted names are judged by the file they resolve to beside the includer, and every name
    # by its normal form; a name through ".." is refused even where it leads somewhere allowed.
    ("game/app/AppShell.cpp", '#include "../../hosts/common/HostSetup.h"', True),
    ("hosts/desktop/DesktopGame.cpp", '#include "../../game/app/BaseScene.h"', True),
    ("hosts/desktop/DesktopGame.cpp", '#include "../../game/app/AppShell.h"', True),
    ("engine/core/Director.cpp", '#include "engine/../game/app/AppShell.h"', True),
    ("game/inn/Room.cpp", "#include <game/inn/../../hosts/common/HostOverlay.h>", True),
    ("hosts/desktop/DesktopGame.cpp", '#include "game/app/./AppShell.h"', False),
    # Inside the game.
    ("game/save/Setting.cpp", '#include "game/save/GameIds.h"', False),
    ("game/save/Setting.cpp", '#include "game/inn/Room.h"', True),
    ("game/save/SettingRules.cpp", '#include "game/daycycle/GameLayer.h"', True),
    ("game/save/Setting.h", '#include "game/story/Story.h"', True),
    # A phase hands the day over through DayFlow: no phase, nor anything in its folder,
    # includes the day cycle, and no phase includes another; a phase's own parts may include it.
    ("game/battle/Battle.cpp", '#include "game/daycycle/GameLayer.h"', True),
    ("game/inn/Room.cpp", '#include "game/daycycle/GameLayer.h"', True),
    ("game/inn/Room.cpp", '#include "game/inn/../daycycle/GameLayer.h"', True),
    ("game/daycycle/Preparation.h", '#include "game/daycycle/GameLayer.h"', True),
    ("game/app/BaseScene.cpp", '#include "game/daycycle/GameLayer.h"', False),
    ("game/battle/BattleEnd.cpp", '#include "game/daycycle/DayFlow.h"', False),
    ("game/battle/BattleEnd.cpp", '#include "game/battle/BattleEnd.h"', False),
    ("game/battle/BattleEnd.cpp", '#include "game/inn/Breakfast.h"', True),
    ("game/battle/BattleEnd.h", '#include "game/battle/Battle.h"', True),
    ("game/story/Story.cpp", '#include "game/daycycle/Title.h"', True),
    ("game/daycycle/Preparation.cpp", '#include "game/inn/Departure.h"', True),
    ("game/battle/GuestFighters.cpp", '#include "game/battle/Battle.h"', False),
    ("game/daycycle/GameLayer.cpp", '#include "game/story/Story.h"', False),
    # Of the day cycle the inn, the battle and the story see DayFlow alone; the screen neither
    # the day cycle nor a phase.
    ("game/inn/Breakfast.h", '#include "game/daycycle/DayFlow.h"', False),
    ("game/inn/Breakfast.h", '#include "game/screen/MainScreen.h"', False),
    ("game/story/MonsterList.cpp", '#include "game/daycycle/Preparation.h"', True),
    ("game/battle/Cannon.cpp", '#include "game/daycycle/DayFlowHelpers.h"', True),
    ("game/screen/MainScreen.cpp", '#include "game/inn/Room.h"', False),
    ("game/screen/MainScreen.cpp", '#include "game/daycycle/GameLayer.h"', True),
    ("game/screen/MainScreen.cpp", '#include "game/daycycle/DayFlow.h"', True),
    ("game/screen/PhaseVisibility.cpp", '#include "game/inn/Reception.h"', True),
    # Neither commented-out lines nor tests count.
    ("engine/core/Director.cpp", '// #include "game/app/AppShell.h"', False),
    ("tests/game/HostBridgeTest.cpp", '#include "engine/backend/null/NullRenderer.h"', False),
)

# Files the relative includes above resolve to.
PRESENT = ("hosts/common/HostSetup.h", "game/app/BaseScene.h", "game/app/AppShell.h")


def run_checker(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_each_include_is_judged_by_its_layer(self):
        for path, include, refused in CASES:
            with self.subTest(path=path, include=include), tempfile.TemporaryDirectory() as root:
                for present in PRESENT:
                    write(root, present, "#pragma once\n")
                write(root, path, f"// A file of the fixture tree.\n\n{include}\n")
                result = run_checker(root)
                self.assertEqual(result.returncode, 1 if refused else 0, result.stderr)
                if refused:
                    self.assertIn(f"{path}:3: #include {include.split()[-1]}: ", result.stderr)

    def test_every_refusal_is_reported_not_only_the_first(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "game/ui/Stage.cpp", "#include <jni.h>\n#include <SDL.h>\n")
            write(root, "hosts/desktop/main.cpp", '#include "game/ui/Stage.h"\n')
            result = run_checker(root)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(
                [line.split(": ")[0] for line in result.stderr.splitlines()[:-1]],
                ["game/ui/Stage.cpp:1", "game/ui/Stage.cpp:2", "hosts/desktop/main.cpp:1"])

    def test_a_part_of_the_game_that_looks_up_what_it_is_given_is_refused(self):
        # (file written, its line, refused?)
        lookups = (
            ("game/inn/Reception.cpp", "    Setting::sharedInstance()->gold();", True),
            ("game/ui/GoldWindow.cpp", "    return Setting::sharedInstance ();", True),
            ("game/battle/BattleEnd.cpp", "    GameLayer::sharedInstance()->toTitle();", True),
            ("game/screen/MainScreen.cpp", "    setting.gold();  // not Setting::sharedInstance()",
             False),
            ("game/daycycle/GameLayer.cpp", "    : setting_(*Setting::sharedInstance()),", False),
            ("game/app/AppShell.cpp", "    return Setting::sharedInstance()->heldValue(key);",
             False),
            ("game/host/NativeCodeLauncher.cpp", "    GameLayer::sharedInstance()->battleEnd();",
             False),
            ("game/host/NativeCodeLauncher.cpp", "    Setting::sharedInstance()->gold();", True),
            ("hosts/desktop/BotPlayer.cpp", "    Setting::sharedInstance()->gold();", False),
        )
        for path, line, refused in lookups:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                write(root, path, f"// A file of the fixture tree.\n\n{line}\n")
                result = run_checker(root)
                self.assertEqual(result.returncode, 1 if refused else 0, result.stderr)
                if refused:
                    self.assertIn(f"{path}:3: ", result.stderr)

    def test_a_name_through_parent_folders_is_refused_for_that_and_for_where_it_leads(self):
        with tempfile.TemporaryDirectory() as root:
            for present in PRESENT:
                write(root, present, "#pragma once\n")
            write(root, "hosts/desktop/main.cpp", '#include "../../game/app/AppShell.h"\n')
            write(root, "engine/core/Director.cpp", '#include "engine/../game/app/AppShell.h"\n')
            result = run_checker(root)
            self.assertEqual(result.returncode, 1)
            reasons = [line.split(": ", 2)[2] for line in result.stderr.splitlines()[:-1]]
            self.assertEqual(reasons, [
                "an include names its file from the source root, not through ..",
                "the engine knows neither the game, its hosts nor the backends that implement it",
                "an include names its file from the source root, not through .."])


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
