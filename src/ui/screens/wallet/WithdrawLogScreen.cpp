/*
 * Lists the player's withdrawals page by page. Both loads await the server, change _records and
 * then have RenderRecords rebuild the rows from it, so that vector decides what is shown. A reload
 * replaces the vector and raises _listing; a next page appends to it and is dropped if _listing
 * moved during the wait.
 */
#include "src/ui/screens/wallet/WithdrawLogScreen.h"

#include "engine/ui/Label.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/model/TokenWithdrawStatus.h"
#include "src/ui/custom_controls/TemplateContainerUtils.h"
#include "src/utils/TextFormat.h"
#include "src/utils/Utils.h"

#include <iterator>

namespace Torvane::UI {

using Data::HttpApi;
using Engine::UI::Label;
using Model::TokenWithdrawStatus;

std::string WithdrawLogScreen::StatusText(std::int32_t status) {
    switch (static_cast<TokenWithdrawStatus>(status)) {
        case TokenWithdrawStatus::Pending: return "Pending";
        case TokenWithdrawStatus::Handling: return "Handling";
        case TokenWithdrawStatus::Success: return "Success";
        case TokenWithdrawStatus::Failed: return "Failed";
    }
    // Reached by a status outside the four names, since the switch has no default: the row then
    // shows the raw number.
    return std::to_string(status);
}

std::string_view WithdrawLogScreen::StatusClass(std::int32_t status) {
    switch (static_cast<TokenWithdrawStatus>(status)) {
        case TokenWithdrawStatus::Pending:
        case TokenWithdrawStatus::Handling: return "error";
        case TokenWithdrawStatus::Success: return "success";
        case TokenWithdrawStatus::Failed: return "warning";
    }
    return {};
}

void WithdrawLogScreen::RefreshRecords() { Launch(LoadFirstPage()); }

void WithdrawLogScreen::LoadMoreRecords() { Launch(LoadNextPage()); }

Engine::Task<void> WithdrawLogScreen::LoadFirstPage() {
    // Raising the counter makes older loads stale. If a next page went out under listing 1 and a
    // pull makes it 2, that page comes back holding 1, differs from 2 and is thrown away. Of two
    // quick reloads, only the later one draws.
    const auto listing = ++_listing;
    auto page = co_await HttpApi::WalletTokenWithdrawRecord(0, kPageSize, Root());
    if (listing != _listing) {
        co_return;
    }
    // A failed request also empties the list, so the placeholder takes the place of the old rows.
    _records = page ? std::move(*page) : std::vector<Model::TokenWithdrawLog>{};
    RenderRecords();
}

Engine::Task<void> WithdrawLogScreen::LoadNextPage() {
    const auto listing = _listing;
    // The ID of the last record held marks where the next page starts; with none held, 0 asks from
    // the beginning, as LoadFirstPage does.
    const std::int32_t lastID = _records.empty() ? 0 : _records.back().ID;
    auto page = co_await HttpApi::WalletTokenWithdrawRecord(lastID, kPageSize, Root());
    // A failed next page leaves the rows already shown as they are.
    if (!page || listing != _listing) {
        co_return;
    }
    _records.insert(_records.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
    RenderRecords();
}

void WithdrawLogScreen::RenderRecords() {
    const auto container = Root()->Q("container");
    container->Clear();
    if (_records.empty()) {
        AddEmptyPlaceholder(*container);
        return;
    }
    for (const auto& record : _records) {
        auto row = Localization::Instantiate(*_rowTemplate);
        const std::string symbol = record.Symbol.value_or("");
        CustomControls::TemplateContainerUtils::ChangeIconTokenValue(
            *row->Q("IconTokenValue"), symbol, record.Amount.value_or(""), Utils::TextFormat::Upper(symbol));
        row->Q<Label>("Address")->SetText(record.Address.value_or(""));
        row->Q<Label>("Status")->SetText(StatusText(record.Status));
        const auto remarks = row->Q<Label>("Remarks");
        if (record.Status == static_cast<std::int32_t>(TokenWithdrawStatus::Failed)) {
            remarks->SetText(record.Reason.value_or(""));
        } else {
            remarks->Hide();
        }
        row->Q<Label>("CreateTime")->SetText(Utils::Utils::FormatTimestampToLocalTime(record.CreateAt));
        // A status without a class leaves the row with the template's own look.
        if (const auto look = StatusClass(record.Status); !look.empty()) {
            row->AddToClassList(look);
        }
        container->Add(std::move(row));
    }
}

}  // namespace Torvane::UI
