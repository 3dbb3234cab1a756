// The skin shop's cards against the balance, buying and wearing; the settings switches and
// the language.
#include "PanelsTestSupport.h"
#include "engine/ui/Localization.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "ui/home/ElementDailyGift.h"
#include "ui/home/ElementShopSkin.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PanelShopSkin.h"

using namespace PanelsTest;
using Beatclash::Data::DataSkin;
using CardState = ElementShopSkin::State;

namespace {

class Shop : public HomePanelsTest {
 protected:
    PanelShopSkin& Panel() { return *panels.panelShopSkin; }
    // The skin id is also the index in the list. There is no range check, so an id must be below
    // DataSkin::Count().
    ElementShopSkin& Card(int id) { return *Panel().listElementShopSkin[static_cast<std::size_t>(id)]; }
};

}  // namespace

TEST_F(Shop, EveryCardShowsItsStateAgainstTheBalance) {
    Start();
    const int price2 = DataSkin::GetCostSkin(2);
    const int price3 = DataSkin::GetCostSkin(3);
    // The third case needs a balance that buys skin 2 but not skin 3, which exists only if skin 2
    // is cheaper.
    ASSERT_LT(price2, price3);
    struct Case {
        int balance;
        CardState card2, card3;
    };
    // The balances sit on the edges of the rule. With prices of 500 and 800, say, they are 0, 499,
    // 500 and 800: one coin short is still locked, and the exact price is enough.
    const Case cases[] = {{0, CardState::Lock, CardState::Lock},
                          {price2 - 1, CardState::Lock, CardState::Lock},
                          {price2, CardState::EnoughCoin, CardState::Lock},
                          {price3, CardState::EnoughCoin, CardState::EnoughCoin}};
    for (auto [balance, card2, card3] : cases) {
        // The balance is set before Show because the cards take their state when the panel opens.
        // Hide at the end of the round makes the next Show a fresh opening.
        VariableSystem::StoreCoin(balance);
        Panel().Show();
        ASSERT_EQ(static_cast<int>(Panel().listElementShopSkin.size()), DataSkin::Count());
        EXPECT_EQ(Card(0).GetState(), CardState::FreeCoins);
        EXPECT_EQ(Card(1).GetState(), CardState::Select) << "skin 1 is owned and worn from the start";
        EXPECT_EQ(Card(2).GetState(), card2) << balance;
        EXPECT_EQ(Card(3).GetState(), card3) << balance;
        // A card that can be bought has its shadow cut to SHADOW_ENOUGH_COIN, while a locked one
        // keeps it whole.
        const float shadow = card2 == CardState::EnoughCoin ? ElementShopSkin::SHADOW_ENOUGH_COIN : 1.0f;
        EXPECT_FLOAT_EQ(Card(2).imgShadow->FillAmount(), shadow) << balance;
        EXPECT_FALSE(Card(0).txtCostSkin->GetGameObject().ActiveSelf()) << "card 0 shows no price";
        Panel().Hide();
    }
    ASSERT_NE(Find("panelShopSkin/listElementShopSkin/skin0"), nullptr);
}

TEST_F(Shop, BuyingWithTheExactBalanceUnlocksThenWearsTheSkin) {
    Start();
    const int price = DataSkin::GetCostSkin(2);
    VariableSystem::StoreCoin(price);
    Panel().Show();
    Frames(1);
    Card(1).btnSelect->Click();  // the worn skin: nothing happens
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 1);

    // The click pays and unlocks at once, but wearing the skin waits for the unlock to play out.
    // Until then isSelectSkin is true and both the back button and the select buttons are held.
    // The store began empty, so TotalCoinSpent equals this one price.
    Card(2).btnBuySkin->Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    EXPECT_EQ(VariableSystem::TotalCoinSpent(), price);
    EXPECT_TRUE(DataSkin::CheckUnlockSkin(2));
    EXPECT_TRUE(Panel().isSelectSkin);
    EXPECT_FALSE(Panel().btnBackHome->Interactable()) << "the back button waits for the unlock";
    Card(2).btnSelect->Click();
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 1) << "no wearing during the unlock";
    // Ninety frames, which must outlast the unlock; if that is made longer, this wait has to grow
    // with it.
    Seconds(1.5);
    EXPECT_FALSE(Panel().isSelectSkin);
    EXPECT_TRUE(Panel().btnBackHome->Interactable());
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 2);
    EXPECT_EQ(Card(2).GetState(), CardState::Select);
    EXPECT_EQ(Card(2).txtUsing->GetText(), "USING");
    EXPECT_EQ(Card(1).GetState(), CardState::NotSelect);
    EXPECT_EQ(Card(1).txtUsing->GetText(), "OWNED");

    // An owned skin is not sold again; wearing the old one back is a tap.
    VariableSystem::StoreCoin(price);
    // The balance covers the price again, so an unchanged balance shows that ownership stopped the
    // sale and not a lack of coins. The handler is called directly to bypass the button.
    Card(2).OnClickBuySkin();
    EXPECT_EQ(VariableSystem::StoreCoin(), price);
    Card(1).btnSelect->Click();
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 1);
    EXPECT_EQ(Card(2).GetState(), CardState::NotSelect);
}

TEST_F(Shop, OutOfReachPricesOfferCoinsAndTheFreeCardPaysForAVideo) {
    Start();
    VariableSystem::StoreCoin(0);
    Panel().Show();
    // An unaffordable skin does not fail silently: the tap goes to the showNotEnoughCoin hook and
    // nothing is unlocked.
    Card(3).btnBuySkin->Click();
    EXPECT_EQ(notEnoughShown, 1);
    EXPECT_FALSE(DataSkin::CheckUnlockSkin(3));

    const int free = DataSkin::GetValueCoin(0);
    // The balance is short of skin 2 by exactly one video's reward. With a price of 500 and a
    // reward of 100, say, it starts at 400, stays there after the refused video and reaches 500
    // after the watched one, which turns card 2 to EnoughCoin without reopening the panel.
    VariableSystem::StoreCoin(DataSkin::GetCostSkin(2) - free);
    ads.answer = FakeAds::Answer::Refused;
    Card(0).btnSelect->Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), DataSkin::GetCostSkin(2) - free);
    ads.answer = FakeAds::Answer::Watched;
    Card(0).btnSelect->Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), DataSkin::GetCostSkin(2));
    EXPECT_EQ(Card(2).GetState(), CardState::EnoughCoin) << "cards follow the new balance";
    // The refused request is in the log too, so two entries mean that a refusal does not block the
    // next try.
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"Shop_Skin", "Shop_Skin"}));
}

TEST_F(Shop, AStoredSkinOutsideTheCatalogueIsWornAsSkinOne) {
    Start();
    // An id with no card, as a damaged or foreign save could hold. Opening the shop writes 1 back
    // to the store, so the saved value is repaired and not just the display.
    VariableSystem::IdSkinUsing(99);
    Panel().Show();
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 1);
    EXPECT_EQ(Card(1).GetState(), CardState::Select);
}

TEST_F(HomePanelsTest, SwitchesToggleAndCanAlwaysBeToggledAgain) {
    Start();
    PanelSetting& settings = *panels.panelSetting;
    settings.Show();
    Frames(1);
    struct Case {
        const char* button;
        PanelSetting::Switch which;
        // A pointer to a member: it names which image of the panel belongs to the row, and is read
        // through the panel as settings.*c.fill. A new switch needs only a new row.
        Image* PanelSetting::*fill;
    };
    const Case cases[] = {
        {"btnChangeMusic", PanelSetting::Switch::Music, &PanelSetting::imgIconMusic},
        {"btnChangeSound", PanelSetting::Switch::Sound, &PanelSetting::imgIconSound},
        {"btnChangeVibration", PanelSetting::Switch::Vibration, &PanelSetting::imgIconVibration},
        {"btnChangeOpponentNote", PanelSetting::Switch::OpponentNote, &PanelSetting::imgIconOpponentNote},
    };
    for (const Case& c : cases) {
        Button* button = Find(std::string("panelSetting/") + c.button)->GetComponent<Button>();
        // The store is empty here, so this also checks that each switch is on by default.
        ASSERT_TRUE(PanelSetting::IsOn(c.which)) << c.button;
        button->Click();  // off: redrawn at once, the next tap is taken at once
        EXPECT_FALSE(PanelSetting::IsOn(c.which)) << c.button;
        // Checked without running a frame: switching off empties the icon at once, while switching
        // on fills it over FILL_SECONDS. During that fill isChange is false and taps are ignored.
        EXPECT_FLOAT_EQ((settings.*c.fill)->FillAmount(), 0.0f);
        button->Click();  // on again: the fill grows
        EXPECT_TRUE(PanelSetting::IsOn(c.which)) << c.button;
        button->Click();  // a quick second tap is absorbed
        EXPECT_TRUE(PanelSetting::IsOn(c.which)) << c.button;
        Seconds(PanelSetting::FILL_SECONDS + 0.1);
        EXPECT_FLOAT_EQ((settings.*c.fill)->FillAmount(), 1.0f);
        EXPECT_TRUE(settings.isChange) << c.button << ": re-armed when the redraw ends";
        button->Click();
        EXPECT_FALSE(PanelSetting::IsOn(c.which)) << c.button;
        EXPECT_TRUE(settings.isChange);
    }
    // Each row ends switched off, so the stored value is 0. The default of -1 tells a saved 0 from
    // a key that was not written. The raw keys are spelled out because renaming one would lose the
    // players' saved choice.
    EXPECT_EQ(GetStore().GetInt("SETTING_MUSIC", -1), 0);
    EXPECT_EQ(GetStore().GetInt("OnNoteEnemy_KRT", -1), 0);
}

TEST_F(HomePanelsTest, TheLanguageSwitchesEveryTextAndABadIndexReadsAsEnglish) {
    Start();
    PanelSetting& settings = *panels.panelSetting;
    // The index is stored before Show, which reads it and applies the language.
    VariableSystem::IndexLanguageSelected(1);
    settings.Show();
    Frames(1);
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(settings.txtLanguage->GetText(), Localization::ToUpper("Ngôn ngữ"));
    Text* dayLabel = panels.panelDailygift->listElementDailyGifts[0]->txtDay;
    // The daily panel is built before the switch and stays open through it, so its label proves
    // that texts outside the settings panel are translated again, not just those drawn afterwards.
    panels.panelDailygift->Show();
    Frames(1);
    EXPECT_EQ(dayLabel->GetText(), Localization::ToUpper("Ngày") + " 1");

    // Changing the dropdown's value must run its handler, which stores the new index and switches
    // the language; the test calls nothing else.
    settings.drop->SetValue(0);  // the player picks English
    Frames(1);
    EXPECT_EQ(VariableSystem::IndexLanguageSelected(), 0);
    EXPECT_EQ(settings.txtLanguage->GetText(), "LANGUAGE");
    EXPECT_EQ(dayLabel->GetText(), "DAY 1") << "a text of another panel follows at once";

    // Indexes from both sides of the list's range. Each must be replaced in the store by 0, so the
    // bad value does not come back at the next opening.
    for (int stored : {13, -1, 400}) {
        VariableSystem::IndexLanguageSelected(stored);
        settings.Show();
        EXPECT_EQ(Localization::Instance().CurrentLanguage(), "English") << stored;
        EXPECT_EQ(VariableSystem::IndexLanguageSelected(), 0) << stored;
    }
}

TEST_F(HomePanelsTest, TheOptionsButtonOpensWhatItsHookNames) {
    Start();
    PanelSetting& settings = *panels.panelSetting;
    settings.Show();
    EXPECT_FALSE(settings.btnOptions->Interactable()) << "nothing to open yet";
    int opened = 0;
    settings.openOptions = [&] { ++opened; };
    // Whether the button can be pressed is settled in Show, so the panel is shown again after the
    // hook is set.
    settings.Show();
    settings.btnOptions->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(settings.btnOptions->GetGameObject().Name(), "btnOptions");
}

namespace {

// The name an eye gives a colour: white, grey or black when it is nearly colourless, otherwise
// its hue in twelve families (reds from 345 to 15 degrees are one).
std::string ColourFamily(unsigned long rgb) {
    const double r = ((rgb >> 16) & 255) / 255.0, g = ((rgb >> 8) & 255) / 255.0, b = (rgb & 255) / 255.0;
    // The gap between the strongest and the weakest channel measures how coloured the value is;
    // equal channels give 0, a pure grey.
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), chroma = high - low;
    if (high < 0.2) return "black";
    // The limit grows with brightness, so a dark colour is judged by its proportions. This test
    // also protects the divisions below: past it, chroma is at least 0.04.
    if (chroma < 0.2 * high) return high > 0.8 ? "white" : "grey";
    // The strongest channel picks the third of the colour wheel, and the other two give the place
    // within it, in units of 60 degrees. Reds that lean to blue come out negative, which the next
    // line wraps into 0 to 360.
    double hue = high == r ? std::fmod((g - b) / chroma, 6.0) : high == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    hue = std::fmod(hue * 60.0 + 360.0, 360.0);
    // Adding 15 centres each family on a multiple of 30 degrees, and the remainder by 12 joins
    // both ends of red. For ff0020 the hue is about 352.5, so 367.5 / 30 gives 12, which becomes
    // hue0, the same as ff0000.
    return "hue" + std::to_string(static_cast<int>((hue + 15.0) / 30.0) % 12);
}

}  // namespace

TEST_F(HomePanelsTest, TheLanguageListNamesEachLanguageInItselfWithItsOwnFlag) {
    Start();
    PanelSetting& settings = *panels.panelSetting;
    const auto& options = settings.drop->Options();
    // Must hold before the indexing below, since the options and LANGUAGES are read with the same
    // index.
    ASSERT_EQ(options.size(), Localization::LANGUAGES.size());
    const std::pair<int, const char*> names[] = {{0, "English"},          {4, "Deutsch"}, {8, "العربية"},
                                                 {9, "Bahasa Indonesia"}, {11, "Türkçe"}, {12, "日本語"}};
    for (auto [index, name] : names) {
        EXPECT_EQ(options[static_cast<std::size_t>(index)].text, name);
        EXPECT_TRUE(options[static_cast<std::size_t>(index)].enabled) << name << ": its font is installed here";
        EXPECT_EQ(options[static_cast<std::size_t>(index)].font,
                  Localization::FontFor(Localization::LANGUAGES[static_cast<std::size_t>(index)], false))
            << name << " is drawn in its own script's font";
    }
    // No two languages share a flag: each is told apart by its colours (taken coarsely, as an
    // eye tells a red from a slightly other red) and the shapes drawn on it.
    std::map<std::string, std::size_t> flags;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The flag's number is the language's place in LANGUAGES, so reordering that list means
        // renaming these files.
        const auto file =
            std::filesystem::path(BEATCLASH_SOURCE_DIR) / ("assets/ui/panels/lang_" + std::to_string(i) + ".svg");
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        // Reads the whole file. The extra brackets round the first iterator keep the line from
        // being parsed as a function declaration.
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::set<std::string> colours;
        int shapes = 0;
        // The searched text is 7 characters long, so the colour starts at at + 7 and must be six
        // hex digits. Fills written in another way, such as by name, are not counted.
        for (std::size_t at = svg.find("fill=\"#"); at != std::string::npos; at = svg.find("fill=\"#", at + 1)) {
            const unsigned long rgb = std::stoul(svg.substr(at + 7, 6), nullptr, 16);
            // Steps back from the fill to the start of its tag; the name runs from there to the
            // first space. A rect filled with ff0000 is recorded as rect:hue0.
            const std::size_t tag = svg.rfind('<', at);
            colours.insert(svg.substr(tag + 1, svg.find(' ', tag) - tag - 1) + ":" + ColourFamily(rgb));
            ++shapes;
        }
        // The look is the number of filled shapes followed by the sorted set of shape and colour
        // pairs. Two red rects and a white one give "3 rect:hue0 rect:white". Position, size and
        // drawing order do not count, so flags that differ only in those are reported as alike.
        std::string look = std::to_string(shapes);
        for (const std::string& colour : colours) look += " " + colour;
        // When the look is already present, emplace keeps the first entry, and its index names the
        // other language in the message.
        const auto [where, fresh] = flags.emplace(look, i);
        EXPECT_TRUE(fresh) << "the flags of " << Localization::LANGUAGES[i] << " and "
                           << Localization::LANGUAGES[where->second] << " look alike";
    }
    EXPECT_EQ(flags.size(), options.size()) << "two languages have the same flag";
}
