// Times one headless frame step (scheduler, actions, quad list) over a game-sized node tree.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// Measures how long Director::stepFixed() takes on a stage of fixed size. main() writes a picture
// header to its own temporary folder, points FileUtils there, installs the NullRenderer and starts
// the scene before buildTree() fills it. Untimed warm-up steps come first, then each measured step
// gives one sample, and the median is printed. The Director and the texture cache are shared
// instances, so main() clears both at the end.
constexpr int kGroups = 20;
constexpr int kNodesPerGroup = 99;  // + the group node itself: 2,000 nodes in all
constexpr int kVisibleSprites = 300;
constexpr int kCulledSprites = 100;  // on the stage far below the screen
constexpr int kHiddenSprites = 100;
constexpr int kActions = 150;
constexpr int kWarmUpSteps = 200;
constexpr int kMeasuredSteps = 3000;

// Writes only the start of a PNG file, with no picture data after the header. Each size goes in as
// its two low bytes, high byte first, so 256 becomes 1 and 0, and a size above 65535 would be cut.
void writePngHeader(const std::string& path, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    // The list is four entries shorter than the array, and the language fills those last bytes
    // with zero.
    const unsigned char bytes[33] = {0x89,
                                     'P',
                                     'N',
                                     'G',
                                     '\r',
                                     '\n',
                                     0x1a,
                                     '\n',
                                     0,
                                     0,
                                     0,
                                     13,
                                     'I',
                                     'H',
                                     'D',
                                     'R',
                                     0,
                                     0,
                                     static_cast<unsigned char>(width >> 8),
                                     static_cast<unsigned char>(width),
                                     0,
                                     0,
                                     static_cast<unsigned char>(height >> 8),
                                     static_cast<unsigned char>(height),
                                     8,
                                     6,
                                     0,
                                     0,
                                     0};
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Sprites are spread over the groups in turn; the rest of each group are plain nodes, some
// nested, as windows and counters are in the game.
void buildTree(Scene* scene)
{
    std::vector<Node*> groups;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g % 4) * 10.0f, static_cast<float>(g / 4) * 10.0f);
        scene->addChild(group, g % 3);
        groups.push_back(group);
    }
    int sprites = 0;
    int actions = 0;
    const int totalSprites = kVisibleSprites + kCulledSprites + kHiddenSprites;
    for (int i = 0; i < kGroups * kNodesPerGroup; ++i) {
        // Dealing by i % kGroups gives each group 99 children: the first 500 turns make sprites,
        // 25 per group, and the other 1,480 make plain nodes, 74 per group.
        Node* group = groups[static_cast<std::size_t>(i % kGroups)];
        if (sprites < totalSprites) {
            Sprite* sprite = Sprite::create("sheet.png", Rect(0, 0, 32, 32));
            const float x = static_cast<float>((sprites * 37) % 600);
            const float y = static_cast<float>((sprites * 53) % 1080);
            // Sprites 0 to 299 are visible, 300 to 399 hidden and 400 to 499 culled, so the two
            // flags never overlap.
            const bool hidden =
                sprites >= kVisibleSprites && sprites < kVisibleSprites + kHiddenSprites;
            const bool culled = sprites >= kVisibleSprites + kHiddenSprites;
            // y is at most 1079 before the shift and a group adds at most 40, so a culled sprite
            // sits at -881 or lower, far enough out even when rotated.
            sprite->setPosition(x, culled ? y - 2000.0f : y);
            sprite->setVisible(!hidden);
            sprite->setRotation(static_cast<float>(sprites % 4) * 15.0f);
            group->addChild(sprite, sprites % 5 - 2);
            // The first 150 sprites get one action each, 50 of each kind. Every action repeats
            // forever, so the number of running actions stays the same from the warm-up to the
            // last sample.
            if (actions < kActions && sprites < kVisibleSprites) {
                Action* action = nullptr;
                switch (actions % 3) {
                    case 0:
                        // The two moves cancel out, so the sprite doesn't drift off the screen
                        // during a long run.
                        action = RepeatForever::create(Sequence::create(
                            MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})));
                        break;
                    case 1:
                        action = RepeatForever::create(
                            Sequence::create(FadeOut::create(0.4f), FadeIn::create(0.4f)));
                        break;
                    default:
                        action = RepeatForever::create(Sequence::create(DelayTime::create(0.3f),
                                                                        CallFunc::create([] {}),
                                                                        DelayTime::create(0.2f)));
                        break;
                }
                sprite->runAction(action);
                ++actions;
            }
            ++sprites;
        } else {
            Node* node = Node::create();
            node->setPosition(1.0f, 1.0f);
            group->addChild(node);
        }
    }
}

}  // namespace

int main()
{
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("tolvan-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    writePngHeader((assets / "sheet.png").string(), 256, 256);
    FileUtils::sharedInstance().setSearchPaths({assets.string()});

    NullRenderer renderer;
    Director& director = Director::sharedInstance();
    director.setRenderBackend(&renderer);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    buildTree(scene);

    for (int i = 0; i < kWarmUpSteps; ++i) {
        director.stepFixed();
    }
    std::vector<double> times;
    times.reserve(kMeasuredSteps);
    for (int i = 0; i < kMeasuredSteps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        director.stepFixed();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Only the middle element has to be in its sorted place, so a full sort isn't needed. With
    // 3,000 samples this is index 1500, the upper of the two middle values.
    std::nth_element(times.begin(), times.begin() + kMeasuredSteps / 2, times.end());
    const double median = times[kMeasuredSteps / 2];

    std::printf("quads per frame: %zu, running actions: %zu\n", director.getLastQuads().size(),
                director.getActionManager().size());
    std::printf("figure frame_step_ms %.4f ms\n", median);

    director.reset();
    TextureCache::sharedInstance().removeAllTextures();
    // The renderer is a local variable, so the Director must let go of its address before main()
    // returns.
    director.setRenderBackend(nullptr);
    std::error_code ignored;
    // With an error code passed in, a failed delete is not thrown and doesn't change the exit
    // status.
    std::filesystem::remove_all(assets, ignored);
    return 0;
}
