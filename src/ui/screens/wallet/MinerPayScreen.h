#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/model/MinerData.h"
#include "src/model/TokenRechargeNetAddressMap.h"
#include "src/ui/frame/ScreenFrame.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::UI {

// Where to deposit a token (usdt) to buy tickets: the usdt-to-ticket rate, the chain networks,
// the deposit address of the chosen one as text and as a QR code, and a button that copies it.
// Crediting the deposit is the server's business; the title bar shows the tickets.
class MinerPayScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "MinerPayScreen";
    static constexpr int kQrSize = 256;

    // The token whose addresses are shown.
    std::string Symbol = "usdt";

    void LoadData() override;
    void SetMinerData(const Model::MinerData& data);
    void SetRechargeAddressMap();
    void SetRechargeAddress(const std::string& address);
    void CopyAddress();

    const std::string& Address() const { return _address; }

protected:
    void RegisterActions() override;
    void SubscribeData() override;

private:
    Engine::Task<void> LoadMinerData();
    Engine::Task<void> LoadRechargeAddress();
    void OnChainChanged(const std::string& chain);

    std::optional<Model::TokenRechargeNetAddressMap> _tokenRechargeInfo;
    std::map<std::string, std::string> _addressMap;
    std::string _chainNet;
    std::string _address;
    Engine::Subscription _chainChanged;
};

}  // namespace Torvane::UI
