/*
 * Runs the home scene: wires the buttons, loads sounds and player data, and redraws when the
 * player record changes. Start subscribes before the first request goes out, so a record that
 * arrives during loading is drawn. Buttons and tutorial stages lead to the same methods, so a
 * tutorial tap passes the same checks as a tap on the button. Starting a game and raising a skill
 * look at the cached record first, and ask the server only if it does not rule the action out.
 */
#include "src/ui/pages/HomePage.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/game/scene/GameScene.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/custom_controls/FeatureIconButton.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "src/ui/pages/RewardVideo.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/pages/UpdateAlert.h"
#include "src/utils/Utils.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using CustomControls::FeatureIconButton;
using CustomControls::TutorialManger;
using Data::DataManager;
using Data::HttpApi;
using Engine::Log;

namespace {

// The feature buttons and the screens they open; "Coin" opens ExchangeScreen outside review mode.
constexpr std::pair<std::string_view, std::string_view> kScreenButtons[] = {
    {"ShopButton", "ShopScreen"},       {"MineButton", "MineScreen"},       {"WithdrawButton", "WalletScreen"},
    {"InviteButton", "InviteScreen"},   {"MiningButton", "MiningScreen"},   {"TaskButton", "TaskScreen"},
    {"LuckBoxButton", "LuckBoxScreen"}, {"MissionButton", "MissionScreen"},
};
constexpr std::string_view kExchangeScreen = "ExchangeScreen";
constexpr std::string_view kReviewHiddenButtons[] = {"InviteButton", "MiningButton", "LuckBoxButton"};
// Compact amounts keep two decimals: 1.23K.
constexpr int kCompactDecimals = 2;

bool Contains(const std::vector<Model::Notice>& notices, Model::Notice notice) {
    return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

}  // namespace

void HomePage::Start() {
    TakeRoot();
    RegisterButtons();
    auto& data = DataManager::Instance();
    // A null record draws nothing, so the page keeps the figures it last showed.
    _playerData = data.OnPlayerDataChanged.Subscribe([this](const auto& player) {
        if (player) {
            Redraw(*player);
        }
    });
    _soundOff = data.OnSoundOffChanged.Subscribe([this](bool off) { Audio().SetMuted(off); });
    Run(StartUp());
}

// Both handlers hold a bare pointer to the page, which a waiting coroutine can keep in memory
// after its object is destroyed; dropping them here stops redraws of a closed page.
void HomePage::OnDestroy() {
    Log::Info("HomePage destroyed");
    _playerData.Reset();
    _soundOff.Reset();
}

Engine::Task<void> HomePage::StartUp() {
    // Keeps the page in memory while the sounds load, as everything after the wait uses its
    // members.
    const auto self = Engine::SharedFrom(this);
    std::vector<std::string> sounds{std::string(kMusic), std::string(kPlaySound), std::string(kIconSound),
                                    std::string(kButtonSound)};
    co_await Audio().Load(std::move(sounds));
    Audio().PlayMusic(kMusic, DataManager::Instance().GetSoundOff());
    // Comes before LoadPlayerData, which ends by asking for the next stage: the action must be
    // registered by the time that stage can be tapped.
    RegisterTutorialStages();
    Run(LoadPlayerData());
    // The period is also the first delay, so no version check runs at start-up. The lifetime ends
    // the timer with the page's object, which the bare pointer in the handler relies on.
    Engine::Loop::Current().GetScheduler().Every(
        kVersionCheckSeconds, [this] { Run(CheckVersion()); }, kVersionCheckSeconds, Engine::TimeKind::Real,
        GetGameObject().Lifetime());
}

void HomePage::RegisterButtons() {
    if (Root()->Q("PlayButton")) {
        OnClick("PlayButton", [this] { StartGame(); });
    }
    for (const auto& [button, screen] : kScreenButtons) {
        OnClick(button, [this, screen = std::string(screen)] { OpenScreen(screen); });
    }
    OnClick("Energy", [this] {
        Audio().Play(kIconSound);
        OfferEnergyVideo("Watch video to get energy");
    });
    if (InReviewMode()) {
        for (const auto name : kReviewHiddenButtons) {
            Part(name)->Hide();
        }
    } else {
        OnClick("Coin", [this] { OpenScreen(std::string(kExchangeScreen)); });
    }
    OnClick("DamageSkill", [this] { LevelUp(&HomePage::LevelUpDamage); });
    OnClick("RateSkill", [this] { LevelUp(&HomePage::LevelUpRate); });
}

bool HomePage::InReviewMode() const {
    const auto& data = DataManager::Instance();
    if (data.Platform() == kIosPlatform) {
        return false;
    }
    const auto versions = data.GetIosReviewVer();
    return std::find(versions.begin(), versions.end(), data.Version()) != versions.end();
}

// Stages that are not in the table, such as 5 and 8, get no action from this page, while 1 and 6
// both start a game. The actions hold a bare pointer to the page, so each is registered with the
// lifetime of its object.
void HomePage::RegisterTutorialStages() {
    const std::pair<int, std::function<void()>> stages[] = {
        {1, [this] { StartGame(); }},
        {2, [this] { LevelUp(&HomePage::LevelUpDamage); }},
        {3, [this] { LevelUp(&HomePage::LevelUpRate); }},
        {4, [this] { OpenScreen("ShopScreen"); }},
        {6, [this] { StartGame(); }},
        {7, [this] { OpenScreen("LuckBoxScreen"); }},
        {9, [this] { OpenScreen("MiningScreen"); }},
        {13, [this] { OpenScreen("InviteScreen"); }},
        {15, [this] { OpenScreen(std::string(kExchangeScreen)); }},
    };
    for (const auto& [stage, action] : stages) {
        TutorialManger::Instance().RegisterStageCallback(stage, action, GetGameObject().Lifetime());
    }
}

Engine::Task<void> HomePage::LoadPlayerData() {
    const auto self = Engine::SharedFrom(this);
    std::vector<Engine::Task<HttpApi::Reply>> calls;
    calls.push_back(HttpApi::PlayerInfo(Root()));
    calls.push_back(HttpApi::UserInfo(Root()));
    // Waits for both replies, so one failed call is enough to hold the tutorial back even if the
    // other succeeded.
    const auto replies = co_await Engine::WhenAll(std::move(calls));
    // A failed load has put its alert up; the tutorial waits for it to be closed (closing an alert
    // shows the next stage), rather than lay its overlay over the alert's buttons.
    if (std::all_of(replies.begin(), replies.end(), [](const HttpApi::Reply& reply) { return reply.has_value(); })) {
        co_await Engine::Delay(kTutorialDelaySeconds);
        TutorialManger::Instance().NextStage();
    }
}

void HomePage::Redraw(const Model::PlayerData& player) {
    Log::Info("SetPlayerData: " + player.Describe());
    Part<Label>("CoinValue")->SetText(Utils::Utils::FormatBytes(std::to_string(player.Asset.Ticket), kCompactDecimals));
    // The first of that name: the skill panels use it again for their price blocks.
    Part<Label>("DiamondValue")
        ->SetText(Utils::Utils::FormatBytes(std::to_string(player.Asset.Diamonds), kCompactDecimals));
    Part<Label>("EnergyValue")->SetText(std::to_string(player.Asset.Energy));
    DrawSkill("DamageSkill", player.Skill.Damage, player.Skill.DamageNextFee);
    DrawSkill("RateSkill", player.Skill.Rate, player.Skill.RateNextFee);
    // Set on every redraw, to false as well as true, so a mark goes away once its notice is gone
    // from the record.
    Part<FeatureIconButton>("ShopButton")->SetNotify(Contains(player.Notices, Model::Notice::EquipmentReward));
    Part<FeatureIconButton>("InviteButton")->SetNotify(Contains(player.Notices, Model::Notice::InviteReward));
    // One reload waits for the next energy point at most: the newest record says when it comes.
    _energyReload.Cancel();
    // With EnergyNextAt 1000 and a timestamp of 940 the result is 60, and the player data is
    // loaded again after that delay. Zero or less sets no timer, so a record whose time has
    // already passed cannot make the page reload over and over.
    const std::int64_t untilNextEnergy = std::int64_t{player.Asset.EnergyNextAt} - Utils::Utils::GetTimestamp();
    if (untilNextEnergy > 0) {
        _energyReload = Engine::Loop::Current().GetScheduler().After(
            static_cast<double>(untilNextEnergy), [this] { Run(LoadPlayerData()); }, Engine::TimeKind::Scaled,
            GetGameObject().Lifetime());
    }
}

// The price doubles as the sign of the highest level. A nextFee of 120 shows the price block with
// 120 and hides "MaxLevel"; 0 does the reverse and leaves the old price text in the hidden block.
void HomePage::DrawSkill(std::string_view panelName, std::int32_t level, std::int32_t nextFee) {
    const auto panel = Part(panelName);
    // Looked up inside the panel, because both skill panels use the same part names and a search
    // from the root could not tell them apart.
    PartOf<Label>(*panel, "SkillValue")->SetText(std::to_string(level));
    // A skill at its highest level has no next price: the card says it is at the top instead.
    PartOf(*panel, "DiamondValue")->SetDisplayed(nextFee > 0);
    PartOf(*panel, "MaxLevel")->SetDisplayed(nextFee <= 0);
    if (nextFee > 0) {
        PartOf<Label>(*panel, "DataValue")->SetText(std::to_string(nextFee));
    }
}

void HomePage::StartGame() {
    Log::Info("StartGame");
    Audio().Play(kPlaySound);
    // The server has the last word on energy; the cached record only spares it a request.
    const auto& player = DataManager::Instance().PlayerData.Get();
    // A missing record does not count as having no energy: with no record or an energy of 1 the
    // request goes out, and only a known 0 or less offers the video.
    if (player && player->Asset.Energy <= 0) {
        OfferEnergyVideo("Energy is not enough，watch video to get energy");
        return;
    }
    // EnterGame is handed over as a function and not as a task, so its request does not exist
    // until _gameStart calls it.
    Run(_gameStart.Run([this] { return EnterGame(); }));
}

Engine::Task<void> HomePage::EnterGame() {
    const auto self = Engine::SharedFrom(this);
    const auto started = co_await HttpApi::StartGame(Root());
    // The scene changes only once the server has accepted the start; after a failed call the
    // player stays on the home page.
    if (started) {
        Engine::SceneManager::Current().LoadScene(Game::GameScene::kName);
    }
}

void HomePage::OfferEnergyVideo(const std::string& text) {
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                         .Title = "TIPS",
                                         .Content = text,
                                         .CancelButtonText = "CANCEL",
                                         .WatchVideoButtonText = "Get Energy",
                                         .ConfirmCallback = [this](AlertAction action, Alert& alert) {
                                             Audio().Play(kButtonSound);
                                             // Closed before the video is asked for, so that a
                                             // message about a failed video does not open over
                                             // this alert.
                                             alert.Close();
                                             if (action == AlertAction::Watch) {
                                                 WatchEnergyVideo();
                                             }
                                         }});
}

void HomePage::WatchEnergyVideo() {
    RewardVideo::Show(
        *this, [this](const std::string& adId) { Run(ClaimEnergy(adId)); },
        [this] { ShowMessage(std::string(RewardVideo::kFailedText)); });
}

Engine::Task<void> HomePage::ClaimEnergy(std::string adId) {
    const auto self = Engine::SharedFrom(this);
    const auto claimed = co_await HttpApi::ExchangeEnergy(std::move(adId), Root());
    if (claimed) {
        // Requested only after an accepted claim, and awaited so that the success message comes
        // after the reply with the player's new figures.
        co_await HttpApi::PlayerInfo(Root());
        ShowMessage("Get energy success");
    }
}

// Both skills go through the same _levelUp, and the member pointer picks which one is raised. It
// is captured by value, so it stays valid after this method has returned.
void HomePage::LevelUp(Engine::Task<void> (HomePage::*levelUp)()) {
    Run(_levelUp.Run([this, levelUp] { return (this->*levelUp)(); }));
}

Engine::Task<void> HomePage::LevelUpDamage() {
    const auto self = Engine::SharedFrom(this);
    Audio().Play(kButtonSound);
    // This is a reference into the data manager, not a copy. It is read only before the first
    // wait; past the request below it could already show another record.
    const auto& player = DataManager::Instance().PlayerData.Get();
    // With no record, or no next price, the tap ends after its sound and no request is sent.
    if (!player || player->Skill.DamageNextFee <= 0) {
        co_return;
    }
    const auto levelled = co_await HttpApi::DamageSkillLevelUp(Root());
    if (levelled) {
        co_await HttpApi::PlayerInfo(Root());
        ShowMessage("Level up success");
    }
}

Engine::Task<void> HomePage::LevelUpRate() {
    const auto self = Engine::SharedFrom(this);
    Audio().Play(kButtonSound);
    const auto& player = DataManager::Instance().PlayerData.Get();
    // The same rule as in DrawSkill: a price of 0 or less means there is no further level to buy.
    if (!player || player->Skill.RateNextFee <= 0) {
        co_return;
    }
    const auto levelled = co_await HttpApi::RateSkillLevelUp(Root());
    if (levelled) {
        HttpApi::PlayerInfo(Root()).Detach(GetGameObject().Lifetime());
        ShowMessage("Level up success");
    }
}

void HomePage::OpenScreen(const std::string& name) {
    Audio().Play(kIconSound);
    ScreenCatalog::Open(name);
}

Engine::Task<void> HomePage::CheckVersion() {
    const auto self = Engine::SharedFrom(this);
    const auto result = co_await HttpApi::CheckVersion(Root());
    // A failed call and an unchanged version both end here without a dialog, and the timer asks
    // again after its next period.
    if (result && result->HasNewVersion) {
        UpdateAlert::Show(Root(), result->Version);
    }
}

}  // namespace Torvane::UI
