/*
 * Drives the display of a running game and the way out of it. Controller events redraw the totals
 * during play; the game-over event starts the settlement, which waits for the server, shows the
 * dialog and leads home, directly or through a reward video and a diamond claim. Settlement and
 * claim both read LastGameLogID, so it must still name the same game when the video ends. The
 * coroutines hold a shared reference to the page, because they use it again after waiting.
 */
#include "src/ui/pages/GamePage.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/game/GameController.h"
#include "src/model/GameSettleRequest.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/custom_controls/AssetItem.h"
#include "src/ui/custom_controls/SettleAlert.h"
#include "src/ui/pages/HomePage.h"
#include "src/ui/pages/RewardVideo.h"

#include <stdexcept>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using CustomControls::SettleAlert;
using CustomControls::SettleAlertData;
using Data::DataManager;
using Data::HttpApi;
using Engine::Log;

void GamePage::Start() {
    TakeRoot();
    if (Root()->Q("pauseButton")) {
        OnClick("pauseButton", [this] { Pause(); });
    }
    const auto controllerObject = GetGameObject().GetScene()->Find(Game::GameController::kObjectName);
    if (const auto controller = controllerObject ? controllerObject->GetComponent<Game::GameController>() : nullptr) {
        // Settle takes the totals by value: the reference given to this handler need not stay
        // valid while the server is awaited.
        _gameOver = controller->OnGameOver.Subscribe(
            [this](std::int32_t coin, const Game::TokenTotals& tokens) { Run(Settle(coin, tokens)); });
        _reward = controller->OnReward.Subscribe(
            [this](std::int32_t coin, const Game::TokenTotals& tokens) { ShowTotals(coin, tokens); });
    } else {
        Log::Error("the game page finds no \"" + std::string(Game::GameController::kObjectName) +
                   "\": the game cannot end or show what it collects");
    }
    _soundOff = DataManager::Instance().OnSoundOffChanged.Subscribe([this](bool off) { Audio().SetMuted(off); });
    try {
        _supportTokens = DataManager::Instance().GetSupportTokens();
    } catch (const std::exception& error) {
        // The game still settles every token it collects; only the running totals go unseen.
        Log::Error(std::string("the game page shows no token totals: ") + error.what());
    }
    // Shows zeros before the first reward. It has to follow the reading of the supported tokens,
    // or the panel would stay empty until a reward arrives.
    ShowTotals(0, {});
    Run(PlayMusic());
}

// The handlers hold a bare pointer to the page, and a waiting coroutine can keep the page in
// memory after its object is destroyed, so the events are let go here and not left to the
// destructor.
void GamePage::OnDestroy() {
    _gameOver.Reset();
    _reward.Reset();
    _soundOff.Reset();
}

Engine::Task<void> GamePage::PlayMusic() {
    const auto self = Engine::SharedFrom(this);
    std::vector<std::string> sounds{std::string(kMusic)};
    co_await Audio().Load(std::move(sounds));
    Audio().PlayMusic(kMusic, DataManager::Instance().GetSoundOff());
}

// Takes running totals, not increments, and rebuilds the panel on each call. With A and B
// supported and totals of B 1.5 and C 2, it shows A 0 and B 1.5.
void GamePage::ShowTotals(std::int32_t coin, const Game::TokenTotals& tokens) {
    Part<Label>("CoinValue")->SetText(std::to_string(coin));
    const auto panel = Part("TokenPanel");
    panel->Clear();
    // Tokens collected that are not supported stay hidden; they are settled all the same.
    for (const auto& symbol : _supportTokens) {
        const auto found = tokens.find(symbol);
        panel->Add(std::make_shared<CustomControls::AssetItem>(symbol, found == tokens.end() ? 0.0f : found->second));
    }
}

void GamePage::Pause() {
    auto& time = Engine::Loop::Current().GetTime();
    time.SetTimeScale(0);
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                         .Title = "Pause",
                                         .Content = "Game Paused",
                                         .ConfirmButtonText = "Resume",
                                         .CancelButtonText = "Quit Game",
                                         .ConfirmCallback = [&time](AlertAction action, Alert& alert) {
                                             alert.Close();
                                             // Set back on either choice and before leaving: the
                                             // scale belongs to the loop, not to this page, so
                                             // quitting at 0 could carry the stopped time into the
                                             // home scene.
                                             time.SetTimeScale(1);
                                             if (action == AlertAction::Cancel) {
                                                 GoHome();
                                             }
                                         }});
}

Engine::Task<void> GamePage::Settle(std::int32_t coin, Game::TokenTotals tokens) {
    const auto self = Engine::SharedFrom(this);
    Log::Info("OnGameOver");
    Model::GameSettleRequest request;
    request.GameLogID = DataManager::Instance().LastGameLogID;
    request.Coin = coin;
    for (const auto& [symbol, total] : tokens) {
        // The float total is sent as the double it widens to, not as the decimal it prints as.
        request.Tokens.push_back({.Symbol = symbol, .Balance = static_cast<double>(total)});
    }
    // Whatever the server answered (a failure has shown its alert), the player sees what the game
    // brought in; the home page then shows the server's balances. The diamond video is offered
    // only when the server took the game and a claim of it can still succeed today, so the player
    // never watches one for nothing.
    const auto settled = co_await HttpApi::GameSettle(std::move(request), Root());
    // The reply is dereferenced only if there is one. With 2 videos left the button shows; with 0
    // left or a failed settlement it does not.
    const bool offerVideo = settled && DiamondVideosLeft(*settled) > 0;
    // The totals can be moved away here because the request was filled from them before the wait.
    SettleAlert::ShowSettleAlert(Root(), SettleAlertData{.Coin = coin,
                                                         .Tokens = std::move(tokens),
                                                         .ShowWatchButton = offerVideo,
                                                         .WatchCallback = [this](SettleAlert&) { WatchDiamondVideo(); },
                                                         .OkCallback =
                                                             [](SettleAlert& alert) {
                                                                 Log::Info("OkCallback");
                                                                 alert.Close();
                                                                 GoHome();
                                                             }});
}

// Checks the shape of the reply before reading it. Missing data, data that is not an object and a
// count such as 2.5 or a string all give 0, so an unexpected reply costs the player the video
// offer but not the settlement dialog.
std::int64_t GamePage::DiamondVideosLeft(const nlohmann::ordered_json& settled) {
    const auto data = settled.find("data");
    if (data == settled.end() || !data->is_object()) {
        return 0;
    }
    const auto left = data->find("diamond_videos_left");
    return left != data->end() && left->is_number_integer() ? left->get<std::int64_t>() : 0;
}

void GamePage::WatchDiamondVideo() {
    if (_watchingVideo) {
        return;
    }
    // Cleared only when the video fails. After a finished video it stays set, since the claim ends
    // by going home.
    _watchingVideo = true;
    RewardVideo::Show(
        *this, [this](const std::string& adId) { Run(ClaimDiamonds(adId)); },
        [this] {
            _watchingVideo = false;
            ShowMessage(std::string(RewardVideo::kFailedText), GoHome);
        });
}

Engine::Task<void> GamePage::ClaimDiamonds(std::string adId) {
    const auto self = Engine::SharedFrom(this);
    const auto reply =
        co_await HttpApi::ExchangeDiamond(DataManager::Instance().LastGameLogID, std::move(adId), Root());
    if (!reply) {
        GoHome();
        co_return;
    }
    // Awaited so that the balances are asked for before the message leads home. Its result is not
    // checked, because the claim itself has already succeeded.
    co_await HttpApi::PlayerInfo(Root());
    ShowMessage("Get diamond success", GoHome);
}

void GamePage::GoHome() { Engine::SceneManager::Current().LoadScene(HomePage::kSceneName); }

}  // namespace Torvane::UI
