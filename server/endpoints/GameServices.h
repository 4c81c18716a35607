/*
 * Gathers the stores, rules and settings that the handlers share, so that each of them takes one
 * argument for all. The struct owns almost nothing: its references must be bound when it is
 * created, and the objects behind them must outlive it and the router's handlers.
 */
#pragma once

#include "server/PictureLinks.h"
#include "server/ServerSettings.h"
#include "server/accounts/Avatars.h"
#include "server/accounts/UserAccounts.h"
#include "server/adverts/AdImpressions.h"
#include "server/economy/Achievements.h"
#include "server/economy/GameBudget.h"
#include "server/economy/GameLogs.h"
#include "server/economy/Miners.h"
#include "server/economy/Missions.h"
#include "server/economy/MovementLedger.h"
#include "server/economy/Players.h"
#include "server/economy/QualityDraw.h"
#include "server/economy/Teams.h"
#include "server/economy/TokenBalances.h"
#include "server/identity/IdTokens.h"
#include "server/store/Database.h"
#include "server/store/GrantLedger.h"
#include "server/store/KeptReplies.h"
#include "server/wallet/WalletAddresses.h"
#include "server/wallet/Withdrawals.h"

#include <string>

namespace Torvane::DevServer {

// What the endpoints of the game API work on. Each request runs on the server's one thread.
struct GameServices {
    // With no constructor, the members are initialised in the order they stand here, so moving one
    // also affects the code that fills the struct by position.
    Database& database;
    // Const, like the other read-only members: handlers consult it but cannot change it through
    // here.
    const ServerSettings& settings;
    UserAccounts& accounts;
    const PictureLinks& pictures;
    const Avatars& avatars;
    MovementLedger& ledger;
    Players& players;
    TokenBalances& tokens;
    GameLogs& games;
    Miners& miners;
    WalletAddresses& addresses;
    Withdrawals& withdrawals;
    Teams& teams;
    Missions& missions;
    Achievements& achievements;
    QualityDraw& qualityDraw;
    GrantLedger& grants;
    KeptReplies& replies;
    AdImpressions& impressions;
    const GameBudget& budget;
    const IdTokens& idTokens;
    // Held by value, unlike the rest.
    std::string oauthClientId;  // the audience a federated login's ID token must have
};

}  // namespace Torvane::DevServer
