// The settings front: which flushes commit inside and outside a transaction, what a failed
// flush reports, and the one notice a host gets about a save that is not being kept.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"

namespace enginetest {
namespace {

using engine::SaveState;
using engine::UserDefault;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Journals writes and commits; a commit fails while `failing` is set.
class ScriptedStore : public engine::MemorySettingsStore {
public:
    // The entry is journaled as text before the base store keeps the value, so write("GOLD", 400)
    // leaves "GOLD=400" at the very place in the order where the call came.
    void write(const std::string& key, std::int32_t value) override
    {
        journal.push_back(key + "=" + std::to_string(value));
        MemorySettingsStore::write(key, value);
    }
    // Both outcomes leave an entry, so a test can tell a commit that failed from one that was not
    // tried. The base commit is not called: the result follows `failing` alone.
    bool commit() override
    {
        journal.push_back(failing ? "failed commit" : "commit");
        return !failing;
    }
    // This text has to come back at the end of the logged line in the failed flush test.
    std::string failure() const override { return failing ? "disk full" : ""; }
    // Nothing is synced here. The entry shows which durability was asked for and, by its place in
    // the journal, whether the commit came first.
    void sync(engine::Durability durability) override
    {
        journal.push_back(durability == engine::Durability::kNow ? "sync now" : "sync soon");
    }

    // Read at each commit, so a test can flip it between two flushes of the same store.
    bool failing = false;
    // Writes, commits and syncs share one list, because the order among them is what the batch
    // cases compare.
    std::vector<std::string> journal;
};

// The settings are one shared instance, so each test puts its own store and listener into them and
// TearDown takes both out again.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto store = std::make_unique<ScriptedStore>();
        // The raw pointer is taken before the move hands ownership to the settings. It is meant
        // for use only while this store is the installed one.
        store_ = store.get();
        settings().setStore(std::move(store));
        // The listener captures the fixture, which is why TearDown has to clear it before the
        // fixture is gone.
        settings().setSaveNoticeListener([this](SaveState state) { notices_.push_back(state); });
        // The sink swallows the output; the tests read the recorded lines instead.
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::Log::setRecording(true);
        // Drops whatever was recorded up to here, so the first storeLines() of a test starts from
        // nothing.
        engine::Log::takeRecorded();
    }
    void TearDown() override
    {
        // The listener goes first, so that changing the store below cannot call into a fixture
        // that is ending.
        settings().setSaveNoticeListener(nullptr);
        settings().setStore(std::make_unique<engine::MemorySettingsStore>());
        engine::Log::setRecording(false);
        engine::Log::setSink(nullptr);
    }

    static UserDefault& settings() { return UserDefault::sharedInstance(); }
    // One change as Setting's writers make it: the key, then a flush.
    static void change(const std::string& key, int value)
    {
        settings().setIntegerForKey(key, value);
        settings().flush();
    }
    // Taking the lines also empties the recording: each call returns only what was logged since
    // the one before, and lines without the "store: " prefix are lost to later calls.
    static std::vector<std::string> storeLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : engine::Log::takeRecorded()) {
            // rfind with start position 0 can match only at the front, which makes it a prefix
            // test.
            if (line.rfind("store: ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    ScriptedStore* store_ = nullptr;
    std::vector<SaveState> notices_;
};

struct BatchCase {
    const char* name;
    // Runs to its closing brace before the journal is compared, so transactions opened inside have
    // ended and their commit is already listed.
    std::function<void()> changes;
    std::vector<std::string> journal;
};

TEST_F(UserDefaultTest, FlushesInsideATransactionCommitOnceWhenTheOutermostEnds)
{
    const BatchCase cases[] = {
        {"outside a transaction every flush commits",
         [] {
             change("GOLD", 400);
             change("DOOR_LEVEL", 2);
         },
         {"GOLD=400", "commit", "DOOR_LEVEL=2", "commit"}},
        {"a purchase commits its two keys together, in their order",
         [] {
             // The transaction needs a name: an unnamed temporary would end in the same statement,
             // and both flushes below would commit separately.
             const UserDefault::Transaction purchase;
             change("GOLD", 400);
             change("DOOR_LEVEL", 2);
         },
         {"GOLD=400", "DOOR_LEVEL=2", "commit"}},
        {"a nested transaction waits for the outer one",
         [] {
             const UserDefault::Transaction outer;
             change("GOLD", 400);
             {
                 const UserDefault::Transaction inner;
                 change("DOOR_LEVEL", 2);
             }
             // The inner transaction has ended by now, yet this flush still joins the batch,
             // because the outer one is open.
             change("DAY", 3);
         },
         {"GOLD=400", "DOOR_LEVEL=2", "DAY=3", "commit"}},
        {"a transaction without a flush commits nothing",
         [] {
             const UserDefault::Transaction idle;
             // The write reaches the store at once; only a flush makes the transaction owe a
             // commit.
             settings().setIntegerForKey("GOLD", 400);
         },
         {"GOLD=400"}},
        {"after a transaction flushes commit one by one again",
         [] {
             {
                 const UserDefault::Transaction purchase;
                 change("GOLD", 400);
             }
             change("DAY", 3);
         },
         {"GOLD=400", "commit", "DAY=3", "commit"}},
        {"a durable transaction, even an inner one, syncs its commit before it ends",
         [] {
             const UserDefault::Transaction outer;
             change("GOLD", 400);
             {
                 // The inner transaction asks for the durable sync, but it is carried out after
                 // the outer commit, when DAY is included too.
                 const UserDefault::Transaction purchase(engine::Durability::kNow);
                 change("DOOR_LEVEL", 2);
             }
             change("DAY", 3);
         },
         {"GOLD=400", "DOOR_LEVEL=2", "DAY=3", "commit", "sync now"}},
        {"the transaction after a durable one syncs soon again",
         [] {
             {
                 const UserDefault::Transaction purchase(engine::Durability::kNow);
                 change("GOLD", 400);
             }
             // The expected journal ends in a bare commit: the durable request before it must not
             // carry over to this transaction.
             const UserDefault::Transaction next;
             change("DAY", 3);
         },
         {"GOLD=400", "commit", "sync now", "DAY=3", "commit"}},
        {"going to the background asks for a sync soon",
         [] { settings().syncSoon(); },
         {"sync soon"}},
    };
    // All cases run on the same settings, so a transaction depth or durability left behind by one
    // would show up in the next.
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        store_->journal.clear();
        c.changes();
        EXPECT_EQ(store_->journal, c.journal);
    }
}

TEST_F(UserDefaultTest, AFailedFlushIsReportedAndTheHostToldOnce)
{
    change("GOLD", 400);
    EXPECT_EQ(settings().saveState(), SaveState::kSaving);
    // An empty result also proves that a flush that works logs no store line.
    EXPECT_TRUE(storeLines().empty());

    store_->failing = true;
    settings().setIntegerForKey("GOLD", 300);
    EXPECT_FALSE(settings().flush());
    EXPECT_THAT(storeLines(), ElementsAre(HasSubstr("flush failed, the changes since the last "
                                                    "one are not saved: disk full")));
    EXPECT_EQ(settings().saveState(), SaveState::kCannotWrite);
    EXPECT_THAT(notices_, ElementsAre(SaveState::kCannotWrite));

    settings().setIntegerForKey("GOLD", 200);
    EXPECT_FALSE(settings().flush());
    // One line, not two, because the earlier storeLines() call already took the line of the first
    // failure.
    EXPECT_EQ(storeLines().size(), 1u) << "every failed flush has its line";
    EXPECT_EQ(notices_.size(), 1u) << "but the player is told once";

    // Changes were lost: a later commit that works does not make the save whole again.
    store_->failing = false;
    // The flush reports its own commit and returns true, while the state keeps the earlier loss.
    EXPECT_TRUE(settings().flush());
    EXPECT_EQ(settings().saveState(), SaveState::kCannotWrite);
    EXPECT_EQ(notices_.size(), 1u);
}

TEST_F(UserDefaultTest, AFailedCommitAtTheEndOfATransactionIsReportedThere)
{
    store_->failing = true;
    {
        const UserDefault::Transaction purchase;
        change("GOLD", 400);
        change("DOOR_LEVEL", 2);
        // Flushes inside the transaction do not try to commit, so the failing store has not been
        // noticed yet.
        EXPECT_TRUE(notices_.empty());
    }
    EXPECT_EQ(store_->journal,
              (std::vector<std::string>{"GOLD=400", "DOOR_LEVEL=2", "failed commit"}));
    // Two flushes were asked for, but the single failed commit gives a single line and a single
    // notice.
    EXPECT_EQ(storeLines().size(), 1u);
    EXPECT_THAT(notices_, ElementsAre(SaveState::kCannotWrite));
}

TEST_F(UserDefaultTest, AStoreInstalledForASaveThatIsNotKeptIsToldOnceToWhoeverListens)
{
    for (SaveState state : {SaveState::kInUse, SaveState::kCannotOpen}) {
        SCOPED_TRACE(static_cast<int>(state));
        notices_.clear();
        // A listener set before the store hears at once; one set after hears when it is set.
        settings().setStore(std::make_unique<engine::MemorySettingsStore>(), state);
        EXPECT_THAT(notices_, ElementsAre(state));
        std::vector<SaveState> late;
        settings().setSaveNoticeListener([&late](SaveState s) { late.push_back(s); });
        EXPECT_TRUE(late.empty()) << "the notice was given already";

        settings().setStore(std::make_unique<engine::MemorySettingsStore>(), state);
        // The late listener was set when this store came in and was told then. Removing it and
        // setting it again must not add a second entry.
        settings().setSaveNoticeListener(nullptr);
        settings().setSaveNoticeListener([&late](SaveState s) { late.push_back(s); });
        EXPECT_THAT(late, ElementsAre(state));
        // A change that is written without trouble does not lift the state the store was installed
        // with.
        change("GOLD", 1);
        EXPECT_EQ(settings().saveState(), state);
        EXPECT_EQ(late.size(), 1u);
        // `late` ends with this pass, so the listener that refers to it is replaced here; the next
        // pass also needs the fixture's listener back.
        settings().setSaveNoticeListener([this](SaveState s) { notices_.push_back(s); });
    }
    notices_.clear();
    // Without a state argument the store counts as saving normally, and no notice is due.
    settings().setStore(std::make_unique<engine::MemorySettingsStore>());
    EXPECT_EQ(settings().saveState(), SaveState::kSaving);
    EXPECT_TRUE(notices_.empty());
}

}  // namespace
}  // namespace enginetest
