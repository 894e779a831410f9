// The hand-over of ad results to the main thread: parked from any thread, delivered on the
// next frame to the purpose's listener, at most one a frame, the rest dropped.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <thread>
#include <vector>

#include "ads/AdAsyncThreadCallMainThread.h"
#include "ads/VideoAdBase.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace {

using Handover = AdAsyncThreadCallMainThread;

struct Delivery {
    int value;
    bool onMain;
    int frame;
};

class HandoverTest : public ::testing::Test {
protected:
    HandoverTest() {
        Handover::ResetForTests();
        (void)Handover::Instance();
        rt.Frame(1.0 / 60);
    }
    ~HandoverTest() override { Handover::ResetForTests(); }

    // A listener that records what it got; the value is an int or a watch result.
    Handover::AdCall Recorder(std::vector<Delivery>& into) {
        return [&into, main = std::this_thread::get_id()](const std::any& o) {
            int v = -1;
            if (auto* r = std::any_cast<VideoAdBase::E_Ad_Watch_Result>(&o)) v = *r;
            else if (auto* i = std::any_cast<int>(&o)) v = *i;
            into.push_back({v, std::this_thread::get_id() == main, engine::Time::frameCount()});
        };
    }
    void Frame() { rt.Frame(1.0 / 60); }

    engine::SceneRuntime rt;
};

}  // namespace

TEST_F(HandoverTest, AResultParkedOnAnotherThreadReachesItsListenerOnTheMainThreadInTheNextFrame) {
    std::vector<Delivery> got;
    Handover::Instance().AddADListener(E_AD_PlaceType::E_Reborn, Recorder(got));
    std::thread sdk([] { Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, VideoAdBase::E_Success); });
    sdk.join();
    EXPECT_TRUE(got.empty());  // nothing is called from the parking thread

    const int frame = engine::Time::frameCount();
    Frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, VideoAdBase::E_Success);
    EXPECT_TRUE(got[0].onMain);
    EXPECT_EQ(got[0].frame, frame + 1);

    // The listener is used up: a later result finds nobody.
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, VideoAdBase::E_Fail);
    Frame();
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(Handover::Instance().mDictAdListener.empty());
}

TEST_F(HandoverTest, OneResultAFrameTheFirstOfEachPurposeWinsAndUndeliveredOnesAreDropped) {
    std::vector<Delivery> reborn, money;
    Handover& h = Handover::Instance();
    h.AddADListener(E_AD_PlaceType::E_Reborn, Recorder(reborn));
    h.AddADListener(E_AD_PlaceType::E_Reborn, Recorder(money));  // a second listener is ignored
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_AddMoney, 7);  // parked first, nobody listens
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, 1);
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, 2);    // ignored: one is parked
    Frame();
    ASSERT_EQ(reborn.size(), 1u);
    EXPECT_EQ(reborn[0].value, 1);
    EXPECT_TRUE(money.empty());

    // Two purposes both listened for: only the first parked is delivered; the other is dropped
    // and its listener keeps waiting.
    h.AddADListener(E_AD_PlaceType::E_Reborn, Recorder(reborn));
    h.AddADListener(E_AD_PlaceType::E_AddMoney, Recorder(money));
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_AddMoney, 3);
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, 4);
    Frame();
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].value, 3);
    EXPECT_EQ(reborn.size(), 1u);
    Frame();
    EXPECT_EQ(reborn.size(), 1u);
    EXPECT_EQ(h.mDictAdListener.count(E_AD_PlaceType::E_Reborn), 1u);

    // A result parked with no listener is gone after a frame; a listener added later gets nothing.
    h.RemoveADListener(E_AD_PlaceType::E_Reborn);
    Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, 5);
    Frame();
    h.AddADListener(E_AD_PlaceType::E_Reborn, Recorder(reborn));
    Frame();
    EXPECT_EQ(reborn.size(), 1u);
}

TEST_F(HandoverTest, ResultsRacingInFromManyThreadsArriveAtMostOneAFrameOnTheMainThread) {
    std::vector<Delivery> got;
    std::atomic<bool> stop{false};
    std::atomic<int> running{0};
    std::vector<std::thread> sdk;
    for (int t = 0; t < 4; ++t) {
        sdk.emplace_back([&stop, &running, t] {
            running.fetch_add(1);
            for (int i = 0; !stop.load(); ++i) Handover::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, t * 100000 + i);
        });
    }
    // The threads may be scheduled late on a busy machine: race only once all are parking, and
    // frame until enough deliveries came in rather than for a fixed count.
    while (running.load() < 4) std::this_thread::yield();
    constexpr std::size_t kWanted = 100;
    int frames = 0;
    for (; got.size() < kWanted && frames < 200000; ++frames) {
        Handover::Instance().AddADListener(E_AD_PlaceType::E_Reborn, Recorder(got));
        Frame();
        if (frames % 8 == 0) std::this_thread::yield();
    }
    stop = true;
    for (auto& t : sdk) t.join();

    ASSERT_EQ(got.size(), kWanted);
    EXPECT_LE(got.size(), static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(got[i].onMain);
        if (i > 0) {
            EXPECT_GT(got[i].frame, got[i - 1].frame);  // never two in one frame
        }
    }
}
