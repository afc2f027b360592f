// Menu files, the button list and the button pass of the menu screens: entries as the reader takes them, the
// pass over three buttons with its fade, its index shift and its hand-over, and the title and stage-select
// screens' own rules (a press held over from before, id 3 on the title, a stage without a map).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/util/SplitString.h"
#include "platform/log/Log.h"
#include "scene/GameParent.h"
#include "scene/StageSelect.h"
#include "scene/Title.h"
#include "scene/TitleMenuButton.h"
#include "scene/TitleParent.h"
#include "support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/scene/SceneFixture.h"

namespace {

// A title-side scene that runs nothing of its own: the owner of test buttons and the caller of the pass.
class MenuOwner : public TitleChild {
public:
    SceneBase* Update(TitleParent&) override { return this; }
    void Draw(TitleParent&) override {}
    // One pass with the mouse where the cursor is; counts the fade steps that ran while decided.
    bool Pass() {
        RefreshMouse();
        return RunButtonPass(decided, [this] { ++stepsWhileDecided; });
    }
    std::int32_t decided = 0;
    int stepsWhileDecided = 0;
};

class MenuButtonTest : public SceneTest {
protected:
    MenuButtonList& List() { return MenuButtonList::GetInstance(); }
    TitleMenuButton* Button(std::size_t i) { return dynamic_cast<TitleMenuButton*>(List().Get(i)); }
    std::vector<int> Alphas() {
        std::vector<int> alphas;
        for (std::size_t i = 0; i < List().Count(); ++i) alphas.push_back(List().Get(i)->GetAlpha());
        return alphas;
    }
    void Press() {
        HoldLeftButton(true);
        owner_.Pass();
        HoldLeftButton(false);
    }

    MenuOwner owner_;
};

TEST_F(MenuButtonTest, AnEntryGivesItsIdAndPathWhateverTheOrderAndIgnoresTheRest) {
    const struct {
        const char* entry;
        const char* id;
        const char* path;
    } cases[] = {
        {"id=stageselect:path=data/Title/Button_Start.png", "stageselect", "data/Title/Button_Start.png"},
        {"path=data/Title/Button_Start.png:id=stageselect", "stageselect", "data/Title/Button_Start.png"},
        {"id=gamescene:colour=red:path=p.png", "gamescene", "p.png"},  // an unknown key is ignored
        {"id=:path=p.png", "", "p.png"},                               // a key without a value is ignored
        {"id=a:id=b", "b", ""},                                        // the last value of a key counts
        {"::id=a::path=p.png:", "a", "p.png"},                         // empty fields are dropped
        {"id=a=b:path=p.png", "a", "p.png"},                           // the value is the first part after the key
        {"button", "", ""},                                            // still a button, with nothing
    };
    std::vector<std::string> fields;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        List().Clear();
        SplitString(fields, c.entry, ":");
        List().AddFromFields(&owner_, fields);
        ASSERT_EQ(List().Count(), 1u);
        EXPECT_EQ(List().Get(0)->GetId(), c.id);
        EXPECT_EQ(List().Get(0)->GetPath(), c.path);
    }
}

TEST_F(MenuButtonTest, AMenuFileMakesOneButtonPerWhiteSpaceSeparatedEntry) {
    const std::filesystem::path folder = scratch::MakeFolder();
    const std::filesystem::path menu = folder / "menu.txt";
    std::ofstream(menu, std::ios::binary) << "id=a:path=p.png\r\n\tid=b id=c\n\nid=d";
    EXPECT_EQ(List().LoadMenuFile(menu.string(), &owner_), 4);
    ASSERT_EQ(List().Count(), 4u);
    EXPECT_EQ(List().Get(1)->GetId(), "b") << "a blank splits a line into two entries";
    EXPECT_EQ(List().Get(3)->GetId(), "d") << "the last entry counts without a line break";

    List().Clear();
    EXPECT_EQ(List().LoadMenuFile((folder / "missing.txt").string(), &owner_), 0);
    EXPECT_EQ(List().Count(), 0u);
    std::filesystem::remove_all(folder);
}

TEST_F(MenuButtonTest, AMenuFileWithoutEntriesOrAnEntryWithoutIdOrPathIsWarnedOfByName) {
    const std::filesystem::path folder = scratch::MakeFolder();
    const std::string menu = (folder / "menu.txt").string();
    struct Case {
        const char* text;
        int buttons;
        const char* warning;  // null: none
    };
    const Case cases[] = {
        {"id=stageselect:path=data/Title/Button_Start.png", 1, nullptr},
        {"id=a:path=p.png", 1, "the picture of the entry \"id=a:path=p.png\" does not load"},
        {"", 0, "has no entries: the menu has no buttons"},
        {" \r\n\t", 0, "has no entries"},
        {"path=p.png", 1, "the entry \"path=p.png\" has no id=: its button leads nowhere"},
        {"id=stageselect:path", 1, "the entry \"id=stageselect:path\" has no path=: its button shows no picture"},
        {"\x01\x02\x7f", 1, "has no id="},
    };
    for (const Case& c : cases) {
        std::ofstream(menu, std::ios::binary | std::ios::trunc) << c.text;
        logcapture::LogCapture log;
        EXPECT_EQ(List().LoadMenuFile(menu, &owner_), c.buttons) << c.text;
        EXPECT_EQ(List().Count(), static_cast<std::size_t>(c.buttons)) << "a button per entry, valid or not";
        const auto named = log.Containing(menu);
        if (c.warning) {
            ASSERT_EQ(named.size(), 1u) << c.text;
            EXPECT_NE(named[0].text.find(c.warning), std::string::npos) << named[0].text;
        } else {
            EXPECT_TRUE(named.empty()) << c.text;
        }
        List().Clear();
    }
    std::filesystem::remove_all(folder);
}

// Three buttons, the middle one clicked: the one after it begins to fade in the click's own pass; when the
// first one dies the list shifts down under the pass, so the middle one misses a step and dies a pass later;
// only then, with the list empty at the start of a pass, does the hand-over come.
TEST_F(MenuButtonTest, TheButtonPassOverThreeButtonsFadesThemOutInListOrderWithItsIndexShift) {
    for (const char* id : {"gamescene", "stageselect", "gamescene"}) List().Add({id, ""}, &owner_);
    for (std::size_t i = 0; i < 3; ++i) List().Get(i)->SetRect({200, 300 + 80 * static_cast<int>(i), 300, 60});
    List().SetClickSound(ResourceManager::GetInstance().GetSound(1, false, "data/Sound/SE/Button05.wav"));
    ASSERT_NE(List().GetClickSound(), nullptr);

    MoveMouse(500, 440);  // the middle button's bottom-right corner: the edges count
    owner_.Pass();
    EXPECT_TRUE(Button(1)->IsHighlighted());
    EXPECT_FALSE(owner_.decided) << "hovering alone decides nothing";
    EXPECT_EQ(Alphas(), (std::vector<int>{255, 255, 255}));

    Press();
    EXPECT_TRUE(owner_.decided);
    EXPECT_TRUE(Button(1)->IsDecided());
    EXPECT_EQ(List().GetClickSound()->GetPlayingCount(), 1u);
    EXPECT_EQ(Alphas(), (std::vector<int>{255, 255, 235})) << "buttons after the clicked one fade at once";
    EXPECT_EQ(owner_.stepsWhileDecided, 1);

    for (int pass = 1; pass <= 12; ++pass) EXPECT_FALSE(owner_.Pass());
    EXPECT_EQ(Alphas(), (std::vector<int>{15, 15})) << "the third button died in the twelfth pass";
    EXPECT_EQ(owner_.stepsWhileDecided, 1 + 12 * 3) << "one step per button of the list as it was";

    EXPECT_FALSE(owner_.Pass());
    ASSERT_EQ(List().Count(), 1u) << "the first died; the middle one moved into its place, past the pass";
    EXPECT_EQ(List().Get(0)->GetAlpha(), 15);
    EXPECT_EQ(owner_.GetNextSceneId(), TitleChild::NextScene::kNone) << "the clicked button has not faded out yet";

    EXPECT_FALSE(owner_.Pass());
    EXPECT_EQ(List().Count(), 0u);
    EXPECT_EQ(owner_.GetNextSceneId(), TitleChild::NextScene::kStageSelect) << "the clicked one hands over as it dies";
    EXPECT_TRUE(owner_.Pass()) << "the list is empty at the start of the next pass";
}

// A holder that outlives its world: the click sound kept across the cache's Clear fails loudly at the click
// that would play it, instead of playing freed buffers.
TEST_F(MenuButtonTest, AClickSoundKeptAcrossTheCachesClearFailsAtTheClick) {
    if (!kCacheChecks) GTEST_SKIP() << "only debug and sanitizer builds check the cache's pointers on use";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    List().Add({"stageselect", ""}, &owner_);
    List().Get(0)->SetRect({0, 0, 100, 100});
    List().SetClickSound(ResourceManager::GetInstance().GetSound(1, false, "data/Sound/SE/Button05.wav"));
    ResourceManager::GetInstance().Clear();
    MoveMouse(50, 50);
    EXPECT_DEATH(Press(), "after the Clear that freed it");
}

TEST_F(MenuButtonTest, AClickDuringTheFadeDecidesThatButtonTooAndClicksAgain) {
    List().Add({"stageselect", ""}, &owner_);
    List().Add({"gamescene", ""}, &owner_);
    List().Get(0)->SetRect({0, 0, 100, 100});
    List().Get(1)->SetRect({0, 200, 100, 100});
    List().SetClickSound(ResourceManager::GetInstance().GetSound(2, false, "data/Sound/SE/Button05.wav"));
    MoveMouse(50, 50);
    Press();
    MoveMouse(50, 250);
    owner_.Pass();
    Press();
    EXPECT_TRUE(Button(0)->IsDecided());
    EXPECT_TRUE(Button(1)->IsDecided());
    EXPECT_EQ(List().GetClickSound()->GetPlayingCount(), 2u);
}

TEST_F(MenuButtonTest, ADecidedButtonWithAnIdThatLeadsNowhereSaysSoOnceAsItDies) {
    TitleMenuButton button("credits", "");
    button.SetOwner(&owner_);
    button.SetStageKey("stage02");
    button.SetDecided();
    for (int step = 0; step < 12; ++step) button.Update();
    EXPECT_TRUE(button.IsAlive());
    EXPECT_TRUE(ShownMessages().empty());
    button.Update();
    EXPECT_FALSE(button.IsAlive()) << "13 steps of 20 from 255";
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"Not Next Scene"}));
    EXPECT_EQ(owner_.GetNextSceneId(), TitleChild::NextScene::kNone);
    EXPECT_EQ(TitleMenuButton::NextSceneIdOf("gamescene"), TitleChild::NextScene::kGame);
    EXPECT_EQ(TitleMenuButton::NextSceneIdOf("stageselect"), TitleChild::NextScene::kStageSelect);
}

TEST_F(MenuButtonTest, AHighlightLastsForOneDraw) {
    TitleMenuButton button("stageselect", "");
    button.Highlight();
    EXPECT_TRUE(button.IsHighlighted());
    button.Draw();
    EXPECT_FALSE(button.IsHighlighted());
}

// The title screen: the press that was held when it was made does not click its button in its first frame.
TEST_F(MenuButtonTest, APressHeldOverFromBeforeDoesNotClickTheTitleButton) {
    TitleParent parent;
    MoveMouse(400, 490);
    HoldLeftButton(true);
    Title title;
    ASSERT_EQ(List().Count(), 1u);
    title.Update(parent);
    EXPECT_FALSE(title.IsDecided());
    HoldLeftButton(false);
    title.Update(parent);  // released
    title.Update(parent);  // up
    HoldLeftButton(true);
    title.Update(parent);
    EXPECT_TRUE(title.IsDecided()) << "a fresh press clicks";
}

// Id 3 restarts the fade to black each time it is acted on: the stage select does so once its buttons have
// gone; the title, which has no way on to a mission, ignores it instead of restarting the fade every frame.
TEST_F(MenuButtonTest, IdThreeFadesTheStageSelectToBlackAndIsIgnoredOnTheTitle) {
    TitleParent parent;
    Title title;
    StageSelect select;
    List().Clear();
    title.SetNextSceneId(TitleChild::NextScene::kGame);
    select.SetNextSceneId(TitleChild::NextScene::kGame);
    EXPECT_EQ(title.Update(parent), &title);
    EXPECT_EQ(select.Update(parent), &select);
    EXPECT_EQ(title.GetFade()->GetState(), FadeState::kFadingOut) << "the title's fade in from black goes on";
    EXPECT_EQ(select.GetFade()->GetState(), FadeState::kFadingIn) << "the stage select fades to black";
    EXPECT_EQ(plat::LogOnceCount("title gamescene"), 1u);
    for (int frame = 0; frame < 99; ++frame) EXPECT_EQ(select.Update(parent), &select);
    SceneBase* next = select.Update(parent);
    EXPECT_NE(dynamic_cast<GameParent*>(next), nullptr) << "the update in which the screen is black";
    delete next;
}

TEST_F(MenuButtonTest, TheStageSelectGivesEachEntryItsStageAndRefusesAStageWithoutMap) {
    const std::filesystem::path folder = scratch::MakeFolder();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directories(folder / "data/txt/titlemenu");
    std::ofstream(folder / StageSelect::kMenuFile, std::ios::binary)
        << "id=gamescene:path=a.png\nid=gamescene:path=b.png\nid=gamescene:path=c.png\nid=gamescene:path=d.png\n";
    std::filesystem::current_path(folder);
    std::vector<std::string> warnings;
    // The pictures a.png to d.png do not exist here: their warnings are not what this test is about.
    plat::SetLogSink([&](plat::LogLevel, std::string_view tag, std::string_view text) {
        if (tag == "scene" && text.find("does not load") == std::string_view::npos) warnings.emplace_back(text);
    });
    StageSelect select;
    plat::SetLogSink(nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(select.GetButtonCount(), 4);
    ASSERT_EQ(List().Count(), 3u) << "stage04 has no map";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Button(i)->GetStageKey(), "stage0" + std::to_string(i + 1));
        EXPECT_EQ(Button(i)->GetRect().y, 300 + 80 * static_cast<int>(i));
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("stage04"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(StageSelect::kMenuFile), std::string::npos) << warnings[0];
}

}  // namespace
