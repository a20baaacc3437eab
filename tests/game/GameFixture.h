// Headless boot of the game for tests: the null renderer, recording audio and host calls, a
// fresh in-memory save store, the built assets, fixed 1/60 s steps and a seeded generator.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleEnd.h"
#include "game/daycycle/GameLayer.h"
#include "game/daycycle/Preparation.h"
#include "game/daycycle/Title.h"
#include "game/inn/Breakfast.h"
#include "game/inn/Departure.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/Reception.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/Story.h"
#include "game/story/TutorialGuide.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/CustomInterger.h"

namespace gametest {

// Each test starts from a new installation: an empty store (every key at its default), an
// empty scene running, nothing recorded. The main layer is made only by startGame(), so a test
// can first write the save record as an earlier run would have left it.
class GameFixture : public ::testing::Test {
protected:
    static constexpr long kSeed = 20240601;

    void SetUp() override
    {
        std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : testName) {
            if (c == '/') {
                c = '_';  // parameterised tests are named "Name/3"
            }
        }
        writable_ = std::filesystem::temp_directory_path() /
                    ("tolvan-game-" + std::to_string(::getpid()) + "-" + testName);
        std::filesystem::create_directories(writable_);
        engine::FileUtils::sharedInstance().setSearchPaths({TOLVAN_ASSET_DIR});
        engine::FileUtils::sharedInstance().setWritablePath(writable_.string());

        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::Log::setRecording(true);

        auto audio = std::make_unique<engine::RecordingAudio>();
        audio_ = audio.get();
        engine::AudioEngine::sharedInstance().setBackend(std::move(audio));
        auto hostCalls = std::make_unique<engine::RecordingHostCalls>();
        hostCalls_ = hostCalls.get();
        engine::HostCalls::sharedInstance().setBackend(std::move(hostCalls));
        engine::UserDefault::sharedInstance().setStore(
            std::make_unique<engine::MemorySettingsStore>());

        engine::Director& director = engine::Director::sharedInstance();
        director.reset();
        director.setRenderBackend(&renderer_);
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);

        Setting::reloadForTesting();
        SoundManager::sharedInstance();
        engine::Random::seed(kSeed);
        forgetRecords();
    }

    void TearDown() override
    {
        engine::Director& director = engine::Director::sharedInstance();
        director.reset();
        GameLayer::releaseSharedInstance();
        engine::AutoreleasePool::sharedInstance().drain();
        engine::TextureCache::sharedInstance().removeAllTextures();
        director.setRenderBackend(nullptr);
        engine::AudioEngine::sharedInstance().setBackend(nullptr);
        engine::HostCalls::sharedInstance().setBackend(nullptr);
        engine::Log::setRecording(false);
        engine::Log::setSink(nullptr);
        engine::FileUtils::sharedInstance().setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }

    Setting& setting() { return *Setting::sharedInstance(); }

    // Makes the main layer as the root layer does and puts it in the running scene. The
    // generator is seeded again with kSeed (the layer seeds it with the clock) and the audio,
    // host calls and log lines of the start are kept for takeStartRecords().
    GameLayer& startGame()
    {
        GameLayer* layer = GameLayer::create();
        EXPECT_NE(layer, nullptr) << "the main screen could not be built";
        if (layer == nullptr) {
            return *GameLayer::sharedInstance();
        }
        scene_->addChild(layer);
        engine::Random::seed(kSeed);
        startAudio_ = audio_->takeCalls();
        startLog_ = engine::Log::takeRecorded();
        hostCalls_->takeCalls();
        return *layer;
    }

    // Starts the game as a returning player finds it, with a game under way, and leaves the
    // title through its continue button; the saved status picks the phase (the tutorial day
    // starts over while its flag is on). Waits for the curtain and drops the records.
    GameLayer& continueGame()
    {
        setting().saveFirstPlayFlag(false);
        setting().saveSelectedGameModeFlag(true);
        GameLayer& layer = startGame();
        tapAt(kContinue.x, kContinue.y);
        stepSeconds(kResumeFade);
        forgetRecords();
        return layer;
    }

    // Leads the tutorial window on to a step (2-12) as the guided day does: at step 1 the
    // window is shown as the first story shows it and its layer tapped, which hides the layer
    // and gives step 2; a later step is then opened as its phase opens it.
    void leadTutorialTo(int step)
    {
        TutorialWindow* window = game().screen().tutorialWindow.get();
        if (window->getStep() == TutorialWindow::kFirstStep) {
            window->setVisible(true);
            tapAt(kTutorialLayerSpot.x, kTutorialLayerSpot.y);
            ASSERT_EQ(window->getStep(), 2);
        }
        using Open = void (TutorialWindow::*)();
        struct Opening {
            int step;
            Open open;
        };
        static constexpr Opening kOpenings[] = {
            {3, &TutorialWindow::openTutorial3},   {4, &TutorialWindow::openTutorial4},
            {5, &TutorialWindow::openTutorial5},   {6, &TutorialWindow::openTutorial6},
            {7, &TutorialWindow::openTutorial7},   {8, &TutorialWindow::openTutorial8},
            {9, &TutorialWindow::openTutorial9},   {10, &TutorialWindow::openTutorial10},
            {11, &TutorialWindow::openTutorial11}, {12, &TutorialWindow::openTutorial12},
        };
        for (const Opening& opening : kOpenings) {
            if (opening.step == step) {
                (window->*opening.open)();
            }
        }
        ASSERT_EQ(window->getStep(), step);
    }

    GameLayer& game() { return *GameLayer::sharedInstance(); }
    engine::Scene& scene() { return *scene_; }
    const std::vector<std::string>& startAudio() const { return startAudio_; }
    const std::vector<std::string>& startLog() const { return startLog_; }

    // Fixed steps of 1/60 s, as the headless runner makes them.
    static void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Director::sharedInstance().stepFixed();
        }
    }
    static void stepSeconds(float seconds)
    {
        stepFrames(static_cast<int>(std::lround(seconds / engine::Director::kFixedStep)));
    }

    // A finger put down and lifted at a design point, through the touch dispatcher.
    static void tapAt(float x, float y, int touchId = 1)
    {
        engine::TouchDispatcher& touches = engine::Director::sharedInstance().getTouchDispatcher();
        touches.dispatch(engine::TouchPhase::Began, {{touchId, engine::Vec2(x, y)}});
        touches.dispatch(engine::TouchPhase::Ended, {{touchId, engine::Vec2(x, y)}});
    }

    // A full-screen menu of one item on the scene at the given priority that counts its taps:
    // stands for the menus of the main screen behind a window (-129 is its main menus').
    engine::Menu* addProbe(int priority, int& taps)
    {
        engine::MenuItem* probe = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
        probe->setContentSize(engine::Size(640.0f, 1136.0f));
        probe->setPosition(320.0f, 568.0f);
        engine::Menu* menu = engine::Menu::create(probe);
        menu->setTouchPriority(priority);
        scene_->addChild(menu, 0);
        return menu;
    }

    // Records since the last take: "playBackgroundMusic bgm_1.mp3 loop", "playEffect tap_1.wav".
    std::vector<std::string> takeAudio() { return audio_->takeCalls(); }
    // "tapGoldTier1()".
    std::vector<std::string> takeHostCalls() { return hostCalls_->takeCalls(); }
    static std::vector<std::string> takeLog() { return engine::Log::takeRecorded(); }

    void forgetRecords()
    {
        audio_->takeCalls();
        hostCalls_->takeCalls();
        engine::Log::takeRecorded();
    }

    // The lines that begin with the prefix, in order.
    static std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                                      const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    // The digits an integer display shows, left to right ("" before preparation); '?' marks a
    // visible sprite that shows no digit frame.
    static std::string shownDigits(const CustomInterger& display)
    {
        std::string shown;
        for (int i = 0; i < display.getDigitCount(); ++i) {
            const engine::Sprite* sprite = display.getDigitSprite(i);
            if (sprite == nullptr || !sprite->isVisible()) {
                continue;
            }
            char digit = '?';
            for (int d = 0; d <= 9; ++d) {
                if (sprite->isFrameDisplayed(display.getDigitFrame(d))) {
                    digit = static_cast<char>('0' + d);
                }
            }
            shown += digit;
        }
        return shown;
    }

    // The title's continue button, and how long its curtain takes: show, phase, 0.4 s, fade
    // out 1.2 s, and a little more.
    static constexpr engine::Vec2 kContinue{540.0f, 510.0f};
    static constexpr float kResumeFade = 1.8f;
    // Where a tap reaches the tutorial window's layer and no button of the inn.
    static constexpr engine::Vec2 kTutorialLayerSpot{20.0f, 1100.0f};

    engine::NullRenderer renderer_;
    engine::RecordingAudio* audio_ = nullptr;          // owned by the audio engine
    engine::RecordingHostCalls* hostCalls_ = nullptr;  // owned by the host calls
    engine::Scene* scene_ = nullptr;                   // owned by the director

private:
    std::filesystem::path writable_;
    std::vector<std::string> startAudio_;
    std::vector<std::string> startLog_;
};

}  // namespace gametest
