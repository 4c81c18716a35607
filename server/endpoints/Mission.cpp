/*
 * Answers the daily mission calls: one reads the day's state, two claim from it. A claim looks up
 * its task or box in the rules, then goes through GrantOnce under a key made of the UTC day and
 * the id. Inside that, the day's state is read again and checked before anything is changed. Tasks
 * bring stars, and a box needs a number of stars before it pays diamonds, tickets and equipment
 * for a limited time.
 */
#include "server/endpoints/Mission.h"

#include "server/IntegerLimits.h"
#include "server/endpoints/GrantOnce.h"
#include "server/endpoints/PlayerCredit.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// The reward text of a box: "10 diamonds, 200 coins, Striker for 1 h".
std::string BoxRewardText(const MissionRules::Box& box, const Economy& economy) {
    std::string text;
    // The separator goes in only when some text is already there, so a box without diamonds starts
    // with its coins and not with a comma.
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (box.diamond > 0) {
        add(std::to_string(box.diamond) + " diamonds");
    }
    if (box.ticket > 0) {
        add(std::to_string(box.ticket) + " coins");
    }
    if (box.equipment > 0) {
        // The hours are rounded down: 5400 seconds read as "1 h". The gun is dereferenced without
        // a check, so a box's equipment must be a gun of the economy.
        add(economy.FindGun(box.equipment)->name + " for " + std::to_string(box.equipmentSeconds / 3600) + " h");
    }
    return text;
}

Json MissionInfo(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Missions::Day mission = services.missions.Read(userId, request.UnixSeconds());
    Json info = {{"datestamp", mission.day.Datestamp()}, {"id", mission.day.number}};
    // A stage is 1 once its box is opened today.
    for (int stage = 1; stage <= MissionRules::kMostBoxes; ++stage) {
        const auto index = static_cast<std::size_t>(stage - 1);
        // Stage 1 is the box at index 0. The client gets a member for each stage up to kMostBoxes
        // even when there are fewer boxes; a stage without a box reads 0.
        info["stage_" + std::to_string(stage)] = index < mission.boxes.size() && mission.boxes[index].opened ? 1 : 0;
    }
    info["star"] = mission.stars;
    info["user_id"] = userId;

    Json progress = Json::array();
    for (const auto& [box, opened] : mission.boxes) {
        // This server keeps coins and luck-box tickets as one balance: a box pays it as "ticket".
        progress.push_back({{"coupon", 0},
                            {"diamond", box->diamond},
                            {"equipment", box->equipment},
                            {"id", box->id},
                            {"is_received", opened ? 1 : 0},
                            {"reward", BoxRewardText(*box, services.settings.GameEconomy())},
                            {"star", box->star},
                            {"ticket", box->ticket}});
    }
    Json tasks = Json::array();
    for (const auto& [task, current, received] : mission.tasks) {
        // The count sent stops at kInt32Max, however far the task has gone beyond its target.
        tasks.push_back({{"current", std::min(current, kInt32Max)},
                         {"id", task->id},
                         {"is_received", received ? 1 : 0},
                         {"star", task->star},
                         {"target", task->target},
                         {"task_type", static_cast<int>(task->count)},
                         {"title", task->title}});
    }
    return {{"mission", info}, {"progress", progress}, {"tasks", tasks}};
}

// A claim is judged in the UTC day it arrives in: a task reached before midnight and not claimed
// by then counts nothing towards the new day.
std::string MissionDayKey(std::int64_t id, std::int64_t now) {
    // If the day's number is 20000, id 3 gives "20000:3"; the next UTC day gives another key, so
    // the same id can be claimed again.
    return std::to_string(UtcDay::Of(now).number) + ":" + std::to_string(id);
}

Json ClaimMissionTask(GameServices& services, const MissionRules::Task& task, std::int64_t userId, std::int64_t now) {
    const Missions::Day mission = services.missions.Read(userId, now);
    // Task ids must run from 1 without gaps in the order of `mission.tasks`: task 3 is read at
    // index 2. Another order would check the state of the wrong task.
    const Missions::TaskNow& state = mission.tasks[static_cast<std::size_t>(task.id - 1)];
    if (state.received) {
        throw EndpointError(ErrorCode::Conflict, "This task's reward has been received");
    }
    // Reaching the target exactly is enough: a count of 5 completes a target of 5.
    if (state.current < task.target) {
        throw EndpointError(ErrorCode::Refused, "This task is not complete yet");
    }
    services.missions.ClaimTask(userId, task, now);
    // `mission` was read before the claim, so the new stars are added by hand: 20 stars and a task
    // worth 5 answer 25.
    return {{"task_id", task.id}, {"star", task.star}, {"stars", mission.stars + task.star}};
}

Json ReceiveTaskReward(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t id = request.Integer("task_id", 1, kInt32Max);
    const MissionRules::Task* task = services.settings.Missions().FindTask(id);
    if (task == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no such task");
    }
    // One time serves the key, the grant and the claim, so they agree on the UTC day.
    const std::int64_t now = request.UnixSeconds();
    const OnceOnly once{.scope = "mission_task",
                        .userId = userId,
                        .key = MissionDayKey(id, now),
                        .content = {{"task_id", id}},
                        .at = now,
                        .otherContent = "This task's reward has been received"};
    return GrantOnce(services.grants, once, [&] { return ClaimMissionTask(services, *task, userId, now); });
}

Json OpenStarBox(GameServices& services, const MissionRules::Box& box, std::int64_t userId, std::int64_t now) {
    const Missions::Day mission = services.missions.Read(userId, now);
    // Boxes are found by id as tasks are, so box ids must also run from 1 in list order; "stage_1"
    // of the mission info is the box with id 1.
    if (mission.boxes[static_cast<std::size_t>(box.id - 1)].opened) {
        throw EndpointError(ErrorCode::Conflict, "This box has been opened today");
    }
    if (mission.stars < box.star) {
        throw EndpointError(ErrorCode::Refused, "Not enough stars for this box yet");
    }
    PlayerState player = services.players.Load(userId, now);
    // The box is marked open before anything is paid. If a balance is full, CreditPlayer throws
    // and the transaction takes the mark back too, so the box can still be opened later that day.
    services.missions.OpenBox(userId, box, now);
    // Both credits carry the same cause, for example "box-20000:2" for box 2 on day number 20000,
    // so their ledger entries can be matched.
    const MovementLedger::Cause cause{MovementLedger::Reason::Mission, "box-" + MissionDayKey(box.id, now), now};
    CreditPlayer(services, player, MovementLedger::Asset::Diamonds, box.diamond, cause);
    CreditPlayer(services, player, MovementLedger::Asset::Ticket, box.ticket, cause);
    Json reply = {{"stage_id", box.id}, {"diamonds", player.diamonds}, {"ticket", player.ticket}};
    if (box.equipment > 0) {
        // The end time that is stored is also the one answered. Both members are left out of the
        // reply when the box holds no equipment.
        const std::int64_t expireAt = player.HeldUntilAfter(box.equipment, box.equipmentSeconds, now);
        services.players.Hold(userId, box.equipment, expireAt);
        reply["equipment_id"] = box.equipment;
        reply["expire_at"] = expireAt;
    }
    return reply;
}

Json ReceiveProgressReward(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t id = request.Integer("stage_id", 1, kInt32Max);
    const MissionRules::Box* box = services.settings.Missions().FindBox(id);
    if (box == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no such box");
    }
    const std::int64_t now = request.UnixSeconds();
    // The scope differs from that of the task claims because box 1 and task 1 have the same key on
    // the same day.
    const OnceOnly once{.scope = "mission_box",
                        .userId = userId,
                        .key = MissionDayKey(id, now),
                        .content = {{"stage_id", id}},
                        .at = now,
                        .otherContent = "This box has been opened today"};
    return GrantOnce(services.grants, once, [&] { return OpenStarBox(services, *box, userId, now); });
}

}  // namespace

void AddMissionEndpoints(Router& router, GameServices& services) {
    using Kind = Transaction::Kind;
    // Only the two claims are of kind Write, so only their replies are kept for a repeated request
    // id; the info is read afresh each time.
    AddServiceEndpoint(router, services, "/api/v1/mission/info", Kind::Read, MissionInfo);
    AddServiceEndpoint(router, services, "/api/v1/mission/receive_task_reward", Kind::Write, ReceiveTaskReward);
    AddServiceEndpoint(router, services, "/api/v1/mission/receive_progress_reward", Kind::Write, ReceiveProgressReward);
}

}  // namespace Torvane::DevServer
