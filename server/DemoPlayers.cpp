/*
 * Turns the demo entries of the settings into game accounts with progress, inside one write
 * transaction that is committed after the last of them. Accounts are matched to the identity
 * provider's by e-mail and from then on known by its subject; one that already has a game account
 * is skipped, so running this at each start adds nothing twice.
 */
#include "server/DemoPlayers.h"

#include "engine/core/Log.h"
#include "server/endpoints/GameServices.h"
#include "server/identity/IdentityProvider.h"
#include "server/store/Transaction.h"

#include <algorithm>

namespace Torvane::DevServer {

void SeedDemoPlayers(GameServices& services, const IdentityProvider& identity, std::int64_t now) {
    Transaction transaction(services.database, Transaction::Kind::Write);
    const auto accounts = identity.Accounts();
    for (const auto& seed : services.settings.Accounts().identityAccounts) {
        const auto account = std::find_if(accounts.begin(), accounts.end(),
                                          [&](const auto& account) { return account.email == seed.email; });
        if (!seed.demo || account == accounts.end() || services.accounts.FindFederated(account->subject)) {
            continue;
        }
        const std::int64_t userId =
            services.accounts.CreateFederated(account->subject, account->name, account->picture, now);
        services.players.Create(userId, now);
        PlayerState player = services.players.Load(userId, now);
        const MovementLedger::Cause cause{MovementLedger::Reason::Demo, std::to_string(userId), now};
        // Change is given a difference, not a target: a seed of 500 tickets for a player who
        // starts with 20 books 480.
        services.players.Change(player, MovementLedger::Asset::Ticket, seed.demo->ticket - player.ticket, cause);
        services.players.Change(player, MovementLedger::Asset::Diamonds, seed.demo->diamonds - player.diamonds, cause);
        player.damageLevel = seed.demo->damageLevel;
        player.rateLevel = seed.demo->rateLevel;
        const auto& gun = *services.settings.GameEconomy().FindGun(seed.demo->gun);
        // A free gun needs no hold; any other is held for its hold time from this seeding on, so
        // `now` must be in seconds.
        if (!gun.IsFree()) {
            services.players.Hold(userId, gun.id, now + gun.holdSeconds);
        }
        services.players.MarkTried(userId, gun.id);
        player.equipId = gun.id;
        // The levels and the equipped gun were set only on this copy, so they reach the store
        // here.
        services.players.Save(player);
        for (const DemoCard& card : seed.demo->cards) {
            const std::int64_t cardId =
                services.miners.AddCard(userId, services.settings.Miner().KindOf(card.quality, card.level));
            // Slot 0 leaves the card unmounted. Otherwise the mounting is dated back: `hours` 5
            // puts it five hours before `now`.
            if (card.slot > 0) {
                services.miners.Mount(*services.miners.FindCard(cardId), card.slot,
                                      now - card.hours * MinerRules::kSecondsPerHour);
            }
        }
        Engine::Log::Info("devserver seeded the demo player " + account->name + " (user " + std::to_string(userId) +
                          ")");
    }
    transaction.Commit();
}

}  // namespace Torvane::DevServer
