// A diamond hit: the four process states in one contact (listeners of the last see the diamond
// at its new slot), the hit record choosing the feedback, the failed run and strangers ignored,
// and a hit whose effect the pool does not know.
#include <algorithm>
#include <memory>

#include "LevelFixture.h"
#include "core/HitType.h"
#include "engine/base/Log.h"
#include "engine/scene/audio/AudioClip.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector3;
using level_test::LevelTest;

namespace {

// Members are initialised in the order they are declared, so the ball exists before the diamond
// template that takes it, and both exist before the constructor body uses them.
class DiamondNeedEatTest : public LevelTest {
protected:
    DiamondNeedEatTest() {
        AddCouple(diamondTpl, E_Normal_Diamond_NeedEat, 12);
        SoundLogic& sound = SoundLogic::Instance();
        sound.BallMain = engine::Ref<GameObject>(&ball);
        // A silent clip of 4410 samples at 44100 Hz, a tenth of a second: enough for a hit to
        // request a sound whose pitch can be read back.
        sound.HitAudioClip = std::make_shared<engine::AudioClip>("hit", std::vector<int16_t>(4410, 0), 1, 44100);
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&DiamondNeedEatTest::AtState>(this), E_Multi);
    }

    void RegisterEffects() {
        for (const char* name : {"HitDiamondEffect", "CriticalHitDiamondEffect"}) {
            GameObject& tpl = GameObject::Create(std::string(name) + "Template");
            // The templates stay inactive, so an active object under these names can only be an
            // effect that a hit has brought out.
            tpl.SetActive(false);
            ObjectPool::Instance().AddPooledObject(name, &tpl, 1);
        }
    }

    // Plays the aiming code's part (the hit record during state 9) and watches state 11.
    void AtState(const ECPayload& o) {
        if (!o.IsProcess()) return;
        if (o.Process() == e_OnHitIng_Diamond_Normal) {
            // The record lives on the stack and is passed by pointer, so it is valid only while
            // Dispatch runs. The listeners are called inside that call and must not keep the
            // pointer.
            HitType record;
            record.AddHitData(nextHitCritical ? Hit_Type::E_CRILTICAL : Hit_Type::E_NORMAL);
            EC::Dispatch(MSG_HIT_DATA, ECPayload(&record));
        }
        // The position is taken in the middle of the contact. Read afterwards, it could not tell
        // whether the diamond moved before or after this state was sent.
        if (o.Process() == e_OnAfterHitDiamond_Normal && target) positionAtAfterHit = target->transform().position();
    }

    // The ball arrives at the diamond the way it does in play: a contact found by a physics step.
    void BallEnters(SceneObjectBase& diamond) {
        ball.SetActive(false);  // no sweep along the way: it appears at the diamond
        ball.transform().SetPosition(diamond.transform().position());
        ball.SetActive(true);
        // The contact comes from the physics and not from a direct call, so frames have to pass
        // before the diamond reacts.
        Frames(2);
    }

    GameObject* ActiveCopyOf(const std::string& name) {
        auto& pool = ObjectPool::Instance().mDictPool;
        // find is used rather than indexing, which would add an empty entry for an unknown name
        // and spoil the check that the pool stays empty.
        auto it = pool.find(name);
        if (it == pool.end()) return nullptr;
        for (auto& entry : it->second.ListObjCollection)
            if (entry.ObjectContains && entry.ObjectContains->activeSelf()) return entry.ObjectContains.Get();
        return nullptr;
    }

    GameObject& ball = MakeBall({-20, -20, 0});
    GameObject& diamondTpl = MakeDiamondTemplate(ball);
    SceneObjectCreator& creator = SceneObjectCreator::Instance();
    bool nextHitCritical = false;
    SceneObjectBase* target = nullptr;
    Vector3 positionAtAfterHit{};
};

struct FeedbackCase {
    const char* name;
    bool critical;
    const char* effect;
    std::int64_t ms;
    std::int32_t amplitude;
    float pitch;
};
// The order matters: the normal hit follows the critical one in the same run, so a critical flag
// left over from the first hit would show up as the wrong effect, vibration and pitch.
constexpr FeedbackCase kFeedback[] = {
    {"critical", true, "CriticalHitDiamondEffect", 5, 150, 0.7f},
    {"normal after a critical", false, "HitDiamondEffect", 1, 80, 0.8f},
};

}  // namespace

TEST_F(DiamondNeedEatTest, AHitSendsTheFourStatesInOrderAndMovesTheDiamondBeforeTheLast) {
    RegisterEffects();
    creator.CreateThingsFirst();

    for (const FeedbackCase& c : kFeedback) {
        SCOPED_TRACE(c.name);
        // Fetched again for each case, because the previous hit moved its diamond and so changed
        // the sorted order.
        auto& diamond = static_cast<DiamondNeedEat&>(*creator.GetAllRunDiamondAfterSort().front());
        target = &diamond;
        const Vector3 hitAt = diamond.transform().position();
        nextHitCritical = c.critical;
        Frames(4);  // hit sounds are spaced in game time
        // Cleared after the waiting frames, so only what this contact causes is compared.
        states.clear();
        vibrations.clear();
        // The pitches of earlier hits stay in the list, so the case looks for exactly one more.
        const std::size_t soundsBefore = HitPitches().size();
        RecordMessages();

        BallEnters(diamond);
        StopRecording();

        const std::vector<E_Game_Processs> expected = {e_OnJustHitDiamond_Normal, e_OnHitIng_Diamond_Normal,
                                                       e_OnHitDiamond_Normal, e_OnAfterHitDiamond_Normal};
        EXPECT_EQ(states, expected);
        EXPECT_EQ(ball.GetComponent<Ball>()->JustHitDiamondPos(), hitAt);
        // The diamond has moved on by now, but it keeps the place where it was hit.
        EXPECT_EQ(diamond.posBeforeRest, hitAt);
        EXPECT_GT(positionAtAfterHit.y, hitAt.y);  // already at its new slot above
        // The position seen during the last state is also the final one, so nothing moves the
        // diamond after that state.
        EXPECT_EQ(positionAtAfterHit, diamond.transform().position());
        EXPECT_EQ(diamond.isCri, c.critical);

        GameObject* effect = ActiveCopyOf(c.effect);
        ASSERT_NE(effect, nullptr);
        // The effect appears 0.3 below the point of the hit, not at the diamond's new slot.
        EXPECT_EQ(effect->transform().position(), (Vector3{hitAt.x, hitAt.y - 0.3f, hitAt.z}));
        EXPECT_EQ(vibrations, (std::vector<std::pair<std::int64_t, std::int32_t>>{{c.ms, c.amplitude}}));
        const std::vector<float> pitches = HitPitches();
        ASSERT_EQ(pitches.size(), soundsBefore + 1);
        EXPECT_FLOAT_EQ(pitches.back(), c.pitch);
        effect->SetActive(false);
    }
}

TEST_F(DiamondNeedEatTest, FailedRunAndOtherObjectsTriggerNothingUntilTheNextStart) {
    // The shimmer goes onto the template before CreateThingsFirst, so the copies carry it and
    // effectAnimator is set.
    GameObject::Create("Body", &diamondTpl.transform()).AddComponent<ShimmerAnimation>();
    RegisterEffects();
    creator.CreateThingsFirst();
    auto& diamond = static_cast<DiamondNeedEat&>(*creator.ListRunTimeDiamond.front());
    ASSERT_TRUE(diamond.effectAnimator);
    GameObject& stranger = GameObject::Create("Stranger");
    auto& strangerCollider = stranger.AddComponent<engine::CircleCollider2D>();
    auto& ballCollider = *ball.GetComponent<engine::CircleCollider2D>();
    const Vector3 at = diamond.transform().position();

    RecordMessages();
    // The contact is called directly, with no physics step, so the collider passed in is the only
    // thing that differs from a real hit.
    diamond.OnTriggerEnter2D(strangerCollider);
    EXPECT_TRUE(states.empty());

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_FALSE(diamond.effectAnimator->enabled());
    // The dispatched e_Failed is itself recorded, so it is cleared before checking that the ball's
    // contact sends nothing.
    states.clear();
    diamond.OnTriggerEnter2D(ballCollider);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(diamond.transform().position(), at);
    EXPECT_TRUE(vibrations.empty());

    // A payload of the wrong kind changes nothing either.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_After_Start});
    EC::Dispatch(MSG_HIT_DATA, std::int32_t{0});
    EXPECT_EQ(diamond.eGameState, e_Failed);

    // An inactive diamond still receives messages: the start of a run switches it back on and
    // restarts its shimmer.
    diamond.gameObject().SetActive(false);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EXPECT_TRUE(diamond.gameObject().activeSelf());
    EXPECT_TRUE(diamond.effectAnimator->enabled());

    // A rebirth plays on in the same run: the diamonds shimmer and take hits again.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillReborn);
    EXPECT_TRUE(diamond.effectAnimator->enabled());
    states.clear();
    diamond.OnTriggerEnter2D(ballCollider);
    // Four states again, the full sequence of a hit, show that e_WillReborn lifts the block set by
    // e_Failed.
    EXPECT_EQ(states.size(), 4u);
}

TEST_F(DiamondNeedEatTest, AnEffectThePoolDoesNotKnowCostsOnlyTheEffect) {
    creator.CreateThingsFirst();  // no effects registered
    Frames(6);                    // hit sounds are spaced in game time
    auto& diamond = static_cast<DiamondNeedEat&>(*creator.ListRunTimeDiamond.front());
    const Vector3 at = diamond.transform().position();
    // The capture begins after the diamonds are created, so the single error expected below comes
    // from the hit.
    engine::LogCapture log;
    RecordMessages();

    diamond.OnTriggerEnter2D(*ball.GetComponent<engine::CircleCollider2D>());

    EXPECT_EQ(states.size(), 4u);
    // The missing effect must not cut the hit short: the diamond still moves, and the vibration
    // and the sound still come once each.
    EXPECT_NE(diamond.transform().position(), at);
    EXPECT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(HitPitches().size(), 1u);
    // Asking for an unknown effect must not leave an entry behind in the pool.
    EXPECT_TRUE(ObjectPool::Instance().mDictPool.empty());
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("HitDiamondEffect"), std::string::npos);
}
