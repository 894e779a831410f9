// Scenarios of the message bus: registration rules, which list a dispatch reaches, and what
// handlers may do to the bus while it is calling them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EC.h"

namespace {

using namespace EnumClass;

// Records every call in a shared log ("A:e_Failed", "B()") and keeps its copy of the state the
// way the game's components do. `action` runs after the record, to act on the bus mid-dispatch.
struct Probe {
    std::string name;
    std::vector<std::string>* log = nullptr;
    E_Game_Processs eGameState = e_Before_Start;
    std::function<void(const ECPayload&)> action;

    void GameProcessChange(const ECPayload& o) {
        log->push_back(name + ":" + (o.IsProcess() ? ProcessName(o.Process()) : o.IsEmpty() ? "empty" : "other"));
        if (o.IsProcess()) eGameState = o.Process();
        if (action) action(o);
    }
    void OnPlain() {
        log->push_back(name + "()");
        if (action) action({});
    }
    // Two handlers with the same empty body: still two listeners.
    void Ignore(const ECPayload&) {}
    void IgnoreToo(const ECPayload&) {}
};

void FreeHandler(const ECPayload&) {}
void FreeHandlerToo(const ECPayload&) {}

struct Counted {
    int count = 0;
};
// The handler's class is the second base, so its `this` differs from the object's address.
struct Handled {
    void Handle(const ECPayload&) {}
};
struct Component : Counted, Handled {};

ECListener Param(Probe& p) { return ECListener::Bind<&Probe::GameProcessChange>(&p); }
ECPlainListener Plain(Probe& p) { return ECPlainListener::Bind<&Probe::OnPlain>(&p); }

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : " ") + line;
    return out;
}

class ECTest : public ::testing::Test {
protected:
    void SetUp() override {
        EC::ResetForTests();
        for (std::size_t i = 0; i < probes.size(); ++i) {
            probes[i].name = std::string(1, static_cast<char>('A' + i));
            probes[i].log = &log;
        }
    }
    // A dispatch depth left behind (for example by an exception) trips the reset's assertion.
    void TearDown() override { EC::ResetForTests(); }

    std::string Calls() {
        std::string out = Join(log);
        log.clear();
        return out;
    }

    // Who was called, in order, without what they received: "A B D".
    std::string Names() {
        std::string out;
        for (const auto& line : log) out += (out.empty() ? "" : " ") + line.substr(0, line.find_first_of(":("));
        log.clear();
        return out;
    }

    std::vector<std::string> log;
    std::array<Probe, 4> probes;
    Probe& a = probes[0];
    Probe& b = probes[1];
    Probe& c = probes[2];
    Probe& d = probes[3];
};

TEST_F(ECTest, OnceRegistersOnlyWhereNoListExists) {
    struct Row {
        const char* name;
        std::function<void(Probe&)> before;
        std::size_t expectedCount;
    };
    const Row rows[] = {
        {"never registered: creates the list", [](Probe&) {}, 1},
        {"list emptied by a removal: still exists, adds nothing",
         [](Probe& p) {
             EC::AddListener(MSG_HIT_DATA, Param(p), E_Multi);
             EC::RemoveListener(MSG_HIT_DATA, Param(p));
         },
         0},
        {"list with a listener: adds nothing", [](Probe& p) { EC::AddListener(MSG_HIT_DATA, Param(p), E_Multi); }, 1},
        {"removed by RemoveAllListeners: creates the list anew",
         [](Probe& p) {
             EC::AddListener(MSG_HIT_DATA, Param(p), E_Multi);
             EC::RemoveAllListeners(MSG_HIT_DATA);
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EC::ResetForTests();
        row.before(a);
        EC::AddListener(MSG_HIT_DATA, Param(b), E_Once);
        EXPECT_EQ(EC::ListenerCount(MSG_HIT_DATA), row.expectedCount);
    }
}

TEST_F(ECTest, DoubleRegistrationRunsTwiceAndOneRemovalLeavesOne) {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(a), E_Multi);
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(b), E_Multi);
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(a), E_Multi);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_EQ(Calls(), "A:e_Failed B:e_Failed A:e_Failed");

    // Removal takes the first equal registration, found by a listener built anew.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, Param(a));
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_EQ(Calls(), "B:e_Failed A:e_Failed");

    // Nothing registered under that listener or id: nothing changes.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, Param(c));
    EC::RemoveListener(MSG_HIT_TOOLS, Param(a));
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_PROCESS_CHANGE), 2u);
}

TEST_F(ECTest, DispatchReachesPlainOrPayloadList) {
    enum Lists { PlainOnly, PayloadOnly, Both, EmptiedPlainAndPayload, None };
    struct Row {
        const char* name;
        Lists lists;
        ECPayload payload;
        const char* expected;
    };
    const Row rows[] = {
        {"no payload, both lists: only the plain one", Both, {}, "A()"},
        {"no payload, only a payload list: called with an empty payload", PayloadOnly, {}, "B:empty"},
        {"payload, both lists: only the payload one", Both, e_Failed, "B:e_Failed"},
        {"payload never reaches plain listeners", PlainOnly, 7, ""},
        {"no payload, emptied plain list: it still takes the dispatch", EmptiedPlainAndPayload, {}, ""},
        {"no list at all", None, e_Failed, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EC::ResetForTests();
        if (row.lists == PlainOnly || row.lists == Both) EC::AddListener(MSG_HAS_A_NEW_LIFE, Plain(a), E_Multi);
        if (row.lists != PlainOnly && row.lists != None) EC::AddListener(MSG_HAS_A_NEW_LIFE, Param(b), E_Multi);
        if (row.lists == EmptiedPlainAndPayload) {
            EC::AddListener(MSG_HAS_A_NEW_LIFE, Plain(a), E_Multi);
            EC::RemoveListener(MSG_HAS_A_NEW_LIFE, Plain(a));
        }
        EC::Dispatch(MSG_HAS_A_NEW_LIFE, row.payload);
        EXPECT_EQ(Calls(), row.expected);
    }
}

TEST_F(ECTest, ListenerAddedDuringDispatchRunsInIt) {
    a.action = [this](const ECPayload&) {
        if (EC::ListenerCount(MSG_GAME_PROCESS_CHANGE) == 2) EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(c), E_Multi);
    };
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(a), E_Multi);
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(b), E_Multi);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EXPECT_EQ(Calls(), "A:e_After_Start B:e_After_Start C:e_After_Start");
}

TEST_F(ECTest, NestedDispatchReachesLaterListenersInnerFirst) {
    // As in the game: the start button's state makes the first listener announce the next one.
    a.action = [](const ECPayload& o) {
        if (o.Process() == e_On_StartButtonTransition) EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    };
    for (Probe* p : {&a, &b, &c}) EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(*p), E_Multi);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_StartButtonTransition);
    EXPECT_EQ(Calls(),
              "A:e_On_StartButtonTransition A:e_After_Start B:e_After_Start C:e_After_Start "
              "B:e_On_StartButtonTransition C:e_On_StartButtonTransition");
    EXPECT_EQ(a.eGameState, e_After_Start);
    EXPECT_EQ(c.eGameState, e_On_StartButtonTransition);
}

TEST_F(ECTest, RemovalDuringDispatchSkipsNobody) {
    struct Row {
        const char* name;
        std::size_t removed;  // B, second in the list, removes this one when it runs
        const char* during;
        const char* next;
    };
    const Row rows[] = {
        {"an earlier listener", 0, "A B C D", "B C D"},
        {"the current listener", 1, "A B C D", "A C D"},
        {"a later listener: not called", 2, "A B D", "A B D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EC::ResetForTests();
        Probe* removed = &probes[row.removed];
        b.action = [removed](const ECPayload&) { EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, Param(*removed)); };
        for (Probe& p : probes) EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(p), E_Multi);
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
        EXPECT_EQ(Names(), row.during);
        EXPECT_EQ(EC::ListenerCount(MSG_GAME_PROCESS_CHANGE), 3u);
        b.action = nullptr;
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
        EXPECT_EQ(Names(), row.next);
    }
}

TEST_F(ECTest, RemovalInNestedDispatchWaitsForTheOuterOne) {
    // A's outer call nests a dispatch in which B removes A. The outer loop must still find B and
    // C where they were, so the list may only close up after the outer dispatch.
    a.action = [](const ECPayload& o) {
        if (o.Process() == e_Failed) EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillShowRestart);
    };
    b.action = [this](const ECPayload& o) {
        if (o.Process() == e_WillShowRestart) EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, Param(a));
    };
    for (Probe* p : {&a, &b, &c}) EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(*p), E_Multi);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_EQ(Calls(),
              "A:e_Failed A:e_WillShowRestart B:e_WillShowRestart C:e_WillShowRestart B:e_Failed C:e_Failed");
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_BeforeRestart);
    EXPECT_EQ(Names(), "B C");
}

TEST_F(ECTest, DroppingTheListsOfARunningDispatch) {
    // The module range lives outside the game's array, so this also checks that its storage
    // survives being dropped while the loop still walks it.
    for (const enECType id : {MSG_GAME_SCORE_CHANGE, MSG_MODULE}) {
        SCOPED_TRACE(id);
        EC::ResetForTests();
        a.action = [id](const ECPayload&) { EC::RemoveAllListeners(id); };
        for (Probe* p : {&a, &b}) EC::AddListener(id, Param(*p), E_Multi);
        EC::Dispatch(id, 3);
        EXPECT_EQ(Names(), "A");
        EXPECT_EQ(EC::ListenerCount(id), 0u);
        a.action = nullptr;
        EC::AddListener(id, Param(c), E_Once);
        EC::Dispatch(id, 4);
        EXPECT_EQ(Names(), "C");
    }
}

TEST_F(ECTest, ClearDropsOnlyTheModuleRange) {
    struct Row {
        std::int32_t id;
        bool kept;
    };
    const Row rows[] = {{1, true}, {13, true}, {999, true}, {1000, false}, {1001, false}, {-1, true}};
    for (const Row& row : rows) {
        const auto id = static_cast<enECType>(row.id);
        EC::AddListener(id, Param(a), E_Multi);
        EC::AddListener(id, Plain(a), E_Multi);
    }
    EC::Clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const auto id = static_cast<enECType>(row.id);
        const std::size_t expected = row.kept ? 1 : 0;
        EXPECT_EQ(EC::ListenerCount(id), expected);
        EXPECT_EQ(EC::PlainListenerCount(id), expected);
        // A dropped id has no list any more, so E_Once registers again.
        EC::AddListener(id, Param(b), E_Once);
        EXPECT_EQ(EC::ListenerCount(id), 1u);
    }
}

TEST_F(ECTest, ListenersRebuiltFromReceiverAndHandlerAreEqual) {
    Component component;
    struct Row {
        const char* name;
        ECListener first;
        ECListener second;
        bool equal;
    };
    const Row rows[] = {
        {"same receiver and handler", Param(a), Param(a), true},
        {"other receiver", Param(a), Param(b), false},
        {"other handler", ECListener::Bind<&Probe::Ignore>(&a), ECListener::Bind<&Probe::IgnoreToo>(&a), false},
        {"base handler through the object or its base", ECListener::Bind<&Component::Handle>(&component),
         ECListener::Bind<&Handled::Handle>(static_cast<Handled*>(&component)), true},
        {"same plain function", ECListener::Bind<&FreeHandler>(), ECListener::Bind<&FreeHandler>(), true},
        {"other plain function", ECListener::Bind<&FreeHandler>(), ECListener::Bind<&FreeHandlerToo>(), false},
        {"a bound listener and the empty one", Param(a), ECListener{}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.first == row.second, row.equal);
    }
}

TEST_F(ECTest, ExceptionLeavesDispatchAndTheBusKeepsWorking) {
    a.action = [](const ECPayload&) { throw std::runtime_error("handler failed"); };
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(a), E_Multi);
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, Param(b), E_Multi);
    EXPECT_THROW(EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed), std::runtime_error);
    EXPECT_EQ(Names(), "A");

    // Had the dispatch stayed open, this removal would only be marked and TearDown would trip.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, Param(a));
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_EQ(Calls(), "B:e_Failed");
}

TEST_F(ECTest, PlainListenerFormRegistersAndRemoves) {
    EC::AddListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND, Plain(a), E_Multi);
    EC::AddListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND, Plain(b), E_Multi);
    EC::RemoveListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND, Plain(a));
    EC::Dispatch(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND);
    EXPECT_EQ(Calls(), "B()");
    EXPECT_EQ(EC::TotalListenerCount(), 1u);
}

}  // namespace
