// Test fixture for the engine core: a running scene on the null renderer, picture stubs in a
// temporary asset folder, and everything reset afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/null/NullRenderer.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// The null renderer reads only the header, so a signature and an IHDR chunk make a picture.
inline void writePngHeader(const std::string& path, int width, int height)
{
    // Binary mode keeps the line-end bytes of the signature from being translated on platforms
    // that do so in text mode.
    std::ofstream out(path, std::ios::binary);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(reinterpret_cast<const char*>(signature), 8);
    // Width and height are split into four bytes each, highest first: 300 becomes 0, 0, 1, 44.
    const unsigned char chunk[25] = {0,
                                     0,
                                     0,
                                     13,
                                     'I',
                                     'H',
                                     'D',
                                     'R',
                                     static_cast<unsigned char>(width >> 24),
                                     static_cast<unsigned char>(width >> 16),
                                     static_cast<unsigned char>(width >> 8),
                                     static_cast<unsigned char>(width),
                                     static_cast<unsigned char>(height >> 24),
                                     static_cast<unsigned char>(height >> 16),
                                     static_cast<unsigned char>(height >> 8),
                                     static_cast<unsigned char>(height),
                                     8,
                                     6,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0};
    out.write(reinterpret_cast<const char*>(chunk), sizeof chunk);
}

// The director, file search paths and texture cache are shared by the whole process, so SetUp
// brings them into a known state and TearDown undoes that. A derived fixture that overrides either
// must call this one too, or it has no scene, pictures or renderer.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time in several processes out
        // of each other's folders.
        assets_ = std::filesystem::temp_directory_path() /
                  ("tolvan-engine-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_);
        // Tests calculate with these sizes: buttons are hit within 100 x 50, and 32 x 57 scaled by
        // 20 has to cover the screen.
        writePngHeader((assets_ / "box.png").string(), 100, 50);
        writePngHeader((assets_ / "sheet.png").string(), 128, 64);
        writePngHeader((assets_ / "b_entire.png").string(), 32, 57);
        engine::FileUtils::sharedInstance().setSearchPaths({assets_.string()});
        engine::Director& director = engine::Director::sharedInstance();
        // Clears what an earlier test may have left before this test's renderer and scene go in.
        director.reset();
        director.setRenderBackend(&renderer_);
        // No step may come between creating the scene and running it, since until then only the
        // pool holds it.
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
    }

    void TearDown() override
    {
        engine::Director& director = engine::Director::sharedInstance();
        // The order matters: the scene goes first, then the textures it used while the renderer is
        // still set, and the renderer last. It is a member of this fixture, so the director must
        // drop its pointer before the fixture is destroyed.
        director.reset();
        engine::TextureCache::sharedInstance().removeAllTextures();
        director.setRenderBackend(nullptr);
        engine::FileUtils::sharedInstance().setSearchPaths({});
        // With an error code, a folder that can't be removed doesn't throw and fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    // Advances the director by n fixed 1/60 s steps.
    static void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine::Director::sharedInstance().stepFixed();
        }
    }

    // The log lines that `run` writes, kept off stderr.
    static std::vector<std::string> linesLoggedBy(const std::function<void()>& run)
    {
        // The empty sink only keeps the lines from being printed; recording is what collects them.
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::Log::setRecording(true);
        run();
        // Taken while recording is still on, and before the sink is removed.
        std::vector<std::string> lines = engine::Log::takeRecorded();
        engine::Log::setRecording(false);
        engine::Log::setSink(nullptr);
        return lines;
    }

    // Sends one touch straight to the dispatcher, in scene coordinates. The id ties the phases
    // together, so Began, Moved and Ended of one press must use the same one.
    static void tap(engine::TouchPhase phase, engine::Vec2 at, int id = 1)
    {
        engine::Director::sharedInstance().getTouchDispatcher().dispatch(phase, {{id, at}});
    }

    std::filesystem::path assets_;
    // Held by value; the director only has a pointer to it between SetUp and TearDown.
    engine::NullRenderer renderer_;
    engine::Scene* scene_ = nullptr;  // owned by the director
};

}  // namespace enginetest
