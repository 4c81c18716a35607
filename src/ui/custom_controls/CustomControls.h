#pragma once

namespace Torvane::UI::CustomControls {

// Makes the client's custom elements known to view files by type name, with their attributes:
// AssetItem, SettleAssetItem, FeatureIconButton and SafeArea. Run at start, before any view
// loads; running it again changes nothing.
void RegisterCustomControls();

}  // namespace Torvane::UI::CustomControls
