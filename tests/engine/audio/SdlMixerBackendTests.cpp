/*
 * Plays clips through the SDL mixer backend by way of ordinary AudioSource components, and checks
 * channels, decoding and the limit of one open device. SetUp opens the mixer and gives it to
 * AudioSystem, keeping a raw pointer to ask about channels. TearDown drops the backend before it
 * puts the environment back. The last test does without the fixture, which would already hold the
 * device that the test wants to open itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestFixture.hpp"
#include "engine/audio/SdlMixerBackend.hpp"
#include "engine/core/Log.hpp"

namespace {

// Runs the real mixer on SDL's "dummy" audio driver, which needs no sound card.
class SdlMixerBackendTest : public test::EngineFixture {
protected:
    void SetUp() override {
        // The value is copied before setenv runs, since that call may invalidate the pointer from
        // getenv. The flag tells a variable that was unset from one that was set but empty.
        const char* old = std::getenv("SDL_AUDIODRIVER");
        m_oldDriver = old ? old : "";
        m_hadDriver = old != nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        auto opened = engine::SdlMixerBackend::Open(&why);
        // The skip leaves SetUp with `mixer` still null, and the test body does not run.
        // GoogleTest still calls TearDown, so the driver variable is restored on this path too.
        if (!opened) GTEST_SKIP() << "the mixer cannot open: " << why;
        mixer = opened.get();
        engine::AudioSystem::SetBackend(std::move(opened));
    }
    void TearDown() override {
        engine::AudioSystem::SetBackend(nullptr); // closes the device
        if (m_hadDriver)
            setenv("SDL_AUDIODRIVER", m_oldDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    engine::SdlMixerBackend* mixer = nullptr;

private:
    std::string m_oldDriver;
    bool m_hadDriver = false;
};

TEST_F(SdlMixerBackendTest, EachSourceHasItsOwnChannelAndAReplayCutsOnIt) {
    auto* ui = Make("UISource")->AddComponent<engine::AudioSource>();
    auto* ghost = Make("ghostSource")->AddComponent<engine::AudioSource>();
    ui->clip = engine::AudioClip::Load("clickSound");
    ghost->clip = engine::AudioClip::Load("ghostLaughSound");
    ui->Play();
    ghost->Play();
    const int uiChannel = mixer->ChannelOf(ui->InstanceId());
    EXPECT_GE(uiChannel, 0);
    EXPECT_NE(uiChannel, mixer->ChannelOf(ghost->InstanceId()));
    EXPECT_TRUE(mixer->IsChannelPlaying(ghost->InstanceId()));
    // The replay has to reuse the channel read above. A new channel would let the old click sound
    // on under the new one.
    ui->Play();
    EXPECT_EQ(mixer->ChannelOf(ui->InstanceId()), uiChannel);
    EXPECT_TRUE(mixer->IsChannelPlaying(ui->InstanceId()));
    ghost->Stop();
    EXPECT_FALSE(mixer->IsChannelPlaying(ghost->InstanceId()));
}

TEST_F(SdlMixerBackendTest, EveryShippedClipDecodesAndChannelsGrowWithSources) {
    const char* names[] = {"backgroundMusic", "attackSound",     "clickSound",    "putObjectSound",
                           "gunshotSound",    "doorSound",       "footStepSound", "ghostNotiSound",
                           "bedSound",        "ghostLaughSound", "expostion"};
    std::vector<engine::AudioSource*> sources;
    // Two rounds over 11 names make 22 sources, two for each clip, so channels must go by source
    // and not by clip.
    for (int round = 0; round < 2; ++round)
        for (const char* n : names) {
            auto* s = Make(n)->AddComponent<engine::AudioSource>();
            s->clip = engine::AudioClip::Load(n);
            // Looping keeps even the shortest clip going, so all 22 are still playing when the
            // checks below run.
            s->loop = true;
            s->Play();
            sources.push_back(s);
        }
    EXPECT_GE(mixer->AllocatedChannels(), 22);
    for (auto* s : sources)
        EXPECT_TRUE(mixer->IsChannelPlaying(s->InstanceId())) << s->clip->name();
    EXPECT_EQ(engine.context().Journal().Count("", 0, engine::LogLevel::Error), 0u);
}

TEST(SdlMixerBackendOpen, OnlyOneDeviceAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto first = engine::SdlMixerBackend::Open();
    if (!first) GTEST_SKIP() << "the mixer cannot open";
    std::string why;
    EXPECT_EQ(engine::SdlMixerBackend::Open(&why), nullptr);
    EXPECT_NE(why.find("already open"), std::string::npos);
    // Destroying the first backend closes its device. The one opened next is a temporary that is
    // gone at the end of its statement, so nothing is open when the variable is removed.
    first.reset();
    EXPECT_NE(engine::SdlMixerBackend::Open(), nullptr) << "closing frees the device";
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
