// Installing a host's backend set: what a set leaves out keeps the game playing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/core/Director.h"
#include "engine/core/HostCalls.h"
#include "engine/core/UserDefault.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/HostSetup.h"

namespace {

// Installs partly filled backend sets and checks what the engine's singletons hold afterwards,
// each test ending with a shutdown so that nothing carries over to the next.
TEST(BackendSetTest, ASetWithoutHostCallsKeepsThoseTheLibraryLoadInstalled)
{
    // As JNI_OnLoad does before the phone's set is installed.
    engine::HostCalls::sharedInstance().setBackend(std::make_unique<engine::RecordingHostCalls>());
    // Kept only to compare identity: installing must leave this very object in place, not an equal
    // one.
    engine::HostCallsBackend* loaded = engine::HostCalls::sharedInstance().backend();
    // Lives on the stack, so shutdown must clear the director's pointer to it before the test
    // returns.
    engine::NullRenderer renderer;
    common::BackendSet set;
    set.renderer = &renderer;
    common::installBackends(std::move(set));
    EXPECT_EQ(engine::HostCalls::sharedInstance().backend(), loaded);
    EXPECT_EQ(engine::Director::sharedInstance().getRenderBackend(), &renderer);
    common::HostSetup::shutdown();
    EXPECT_EQ(engine::HostCalls::sharedInstance().backend(), nullptr);
    EXPECT_EQ(engine::Director::sharedInstance().getRenderBackend(), nullptr);
}

TEST(BackendSetTest, ASetWhoseSaveCouldNotBeOpenedPlaysInMemoryAndSaysSo)
{
    common::BackendSet set;
    // No store is given, only the reason; the settings must report that reason and still return a
    // value just written.
    set.saveState = engine::SaveState::kInUse;
    common::installBackends(std::move(set));
    engine::UserDefault& settings = engine::UserDefault::sharedInstance();
    EXPECT_EQ(settings.saveState(), engine::SaveState::kInUse);
    settings.setIntegerForKey("GOLD", 120);
    EXPECT_EQ(settings.getIntegerForKey("GOLD", 0), 120);
    common::HostSetup::shutdown();
}

}  // namespace
