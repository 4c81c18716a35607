#pragma once

#include "engine/core/AssetFolder.h"
#include "engine/core/ScopedInstance.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/ViewTemplate.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane::Engine::UI {

// Views, templates and style sheets by key, the file's base name: views/KEY.xml,
// templates/KEY.xml and styles/KEY.css under the UI asset directory. Each file is read once.
// A missing or malformed file is written to the log with its name, line and what was expected;
// the load then yields null (a malformed sheet still gives the rules that could be read).
//
// A view file is XML: the root element holds <Style src="KEY"/> entries and the elements, each
// named by type (<Label name="Title" class="big bold" style="width: 50%;" text="Hi"/>); the
// attributes are name, class, style and those the type registers. The root may name the collection
// of string tables its "#key" texts are keys of: <View string-table="UI">.
class ViewLibrary : public ScopedInstance<ViewLibrary> {
public:
    static constexpr const char* kKindName = "ViewLibrary";

    explicit ViewLibrary(const std::filesystem::path& root = std::filesystem::path(TORVANE_ASSETS_DIR) / "ui");

    std::shared_ptr<const ViewTemplate> LoadView(std::string_view key);
    std::shared_ptr<const ViewTemplate> LoadTemplate(std::string_view key);
    std::shared_ptr<const StyleSheet> LoadStyleSheet(std::string_view key);
    bool HasStyleSheet(std::string_view key) const;

    // Reads view text directly; `origin` names it in messages.
    static std::shared_ptr<const ViewTemplate> ParseView(std::string_view text, const std::string& key,
                                                         const std::string& origin, ViewLibrary* sheets);

private:
    std::shared_ptr<const ViewTemplate> Load(const AssetFolder& folder, std::string_view directory,
                                             std::string_view key);

    AssetFolder _views;
    AssetFolder _templates;
    AssetFolder _sheets;
    std::map<std::string, std::shared_ptr<const ViewTemplate>, std::less<>> _loadedViews;
    std::map<std::string, std::shared_ptr<const StyleSheet>, std::less<>> _loadedSheets;
};

}  // namespace Torvane::Engine::UI
