/*
 * Loads XML views, XML templates and CSS style sheets by key and keeps what loads, so that later
 * callers share one read-only object. A view key passes the cache, the key check and the file read
 * before ParseView walks the root's children. Style entries go back to the library through
 * LoadStyleSheet, which has a cache of its own; the other elements become ViewNode trees through
 * NodeReader. A bad type or attribute is logged and the rest of the view still loads, while XML
 * that is not well-formed yields null.
 */
#include "engine/ui/ViewLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/StyleParser.h"

#include <pugixml.hpp>

#include <optional>

namespace Torvane::Engine::UI {
namespace {

// Keeps only line offsets and the origin, not the text, so the text need not outlive the
// constructor.
class NodeReader {
public:
    NodeReader(std::string_view text, std::string origin) : _origin(std::move(origin)) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                _lineStarts.push_back(i + 1);
            }
        }
    }

    int LineOf(std::ptrdiff_t offset) const {
        const auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(after - _lineStarts.begin()) + 1;
    }

    void Report(int line, const std::string& message) const {
        Log::Error(_origin + ":" + std::to_string(line) + ": " + message);
    }

    // Reads one element and, by recursion, the elements below it. The node keeps raw pointers into
    // the registry, so registered types must stay in place for as long as a template made from it
    // is used.
    ViewNode Read(const pugi::xml_node& xml) const {
        // Messages about attributes carry this line too, even when the attribute is written on a
        // later one.
        const int line = LineOf(xml.offset_debug());
        ViewNode node;
        const std::string typeName = xml.name();
        node.type = CustomElementRegistry::Instance().Find(typeName);
        if (node.type == nullptr) {
            Report(line, "unknown element type '" + typeName +
                             "' (expected a built-in control or a registered custom element); a plain element "
                             "stands in");
        }
        // Parsed values wait here in file order. One that fails to parse is not added, so its
        // attribute falls back to the registered default, if there is one.
        std::vector<std::pair<const ElementAttribute*, AttributeValue>> given;
        for (const auto& attribute : xml.attributes()) {
            const std::string name = attribute.name();
            const std::string_view value = attribute.value();
            if (name == "name") {
                node.name = value;
            } else if (name == "class") {
                // Splits at runs of whitespace: "big  bold" gives two classes, a blank value none.
                std::istringstream classes{std::string(value)};
                for (std::string className; classes >> className;) {
                    node.classes.push_back(className);
                }
            } else if (name == "style") {
                node.style = StyleParser::ParseDeclarations(value, _origin, line);
            } else if (const ElementAttribute* known = node.type ? node.type->FindAttribute(name) : nullptr) {
                auto parsed = CustomElementRegistry::Parse(*known, value);
                if (auto* error = std::get_if<std::string>(&parsed)) {
                    Report(line, *error + " on " + typeName);
                } else {
                    given.emplace_back(known, std::get<AttributeValue>(std::move(parsed)));
                }
            } else if (node.type != nullptr) {
                // Reached only for a known type; an unknown one has no list to check against, and
                // its error is already logged.
                std::string expected = "name, class, style";
                for (const auto& registered : node.type->attributes) {
                    expected += ", " + registered.name;
                }
                Report(line, "unknown attribute '" + name + "' on " + typeName + " (expected " + expected + ")");
            }
        }
        if (node.type != nullptr) {
            // The registered order decides; the file's order does not.
            for (const auto& registered : node.type->attributes) {
                // Matches by address, so FindAttribute has to return pointers into this same list.
                // If an attribute is written twice, the first value that parsed wins.
                auto found =
                    std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == &registered; });
                if (found != given.end()) {
                    node.attributes.push_back(std::move(*found));
                } else if (registered.defaultValue) {
                    node.attributes.emplace_back(&registered, *registered.defaultValue);
                }
            }
        }
        // Text and comments between elements are dropped here.
        for (const auto& child : xml.children()) {
            if (child.type() == pugi::node_element) {
                node.children.push_back(Read(child));
            }
        }
        return node;
    }

private:
    std::string _origin;
    // Ascending, as the binary search in LineOf requires.
    std::vector<std::size_t> _lineStarts;
};

}  // namespace

ViewLibrary::ViewLibrary(const std::filesystem::path& root)
    : _views(root / "views", ".xml"), _templates(root / "templates", ".xml"), _sheets(root / "styles", ".css") {}

std::shared_ptr<const ViewTemplate> ViewLibrary::LoadView(std::string_view key) { return Load(_views, "views", key); }

std::shared_ptr<const ViewTemplate> ViewLibrary::LoadTemplate(std::string_view key) {
    return Load(_templates, "templates", key);
}

std::shared_ptr<const ViewTemplate> ViewLibrary::Load(const AssetFolder& folder, std::string_view directory,
                                                      std::string_view key) {
    // Views and templates share one map; the directory keeps "views/Shop" apart from
    // "templates/Shop".
    const std::string cacheKey = std::string(directory) + "/" + std::string(key);
    if (auto found = _loadedViews.find(cacheKey); found != _loadedViews.end()) {
        return found->second;
    }
    if (!AssetFolder::IsValidKey(key)) {
        Log::Error("no view file for key '" + std::string(key) + "': expected a file base name");
        return nullptr;
    }
    const auto path = folder.PathOf(key);
    const auto text = folder.Read(key);
    if (!text) {
        Log::Error("cannot read " + path.string() + ": expected the file of " + std::string(directory) + " key '" +
                   std::string(key) + "'");
        return nullptr;
    }
    auto view = ParseView(*text, std::string(key), path.filename().string(), this);
    // A failure is not kept, so the next request reads the file again.
    if (view) {
        _loadedViews.emplace(cacheKey, view);
    }
    return view;
}

// Touches no cache of views itself. With null `sheets`, Style entries are passed over and the view
// has no sheets.
std::shared_ptr<const ViewTemplate> ViewLibrary::ParseView(std::string_view text, const std::string& key,
                                                           const std::string& origin, ViewLibrary* sheets) {
    NodeReader reader(text, origin);
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size());
    if (!result) {
        reader.Report(reader.LineOf(result.offset), std::string(result.description()) + " (expected well-formed XML)");
        return nullptr;
    }
    const auto root = document.document_element();
    if (!root) {
        reader.Report(1, "expected a root element holding the view");
        return nullptr;
    }
    std::vector<ViewNode> nodes;
    std::vector<std::shared_ptr<const StyleSheet>> styleSheets;
    // Style has its special meaning only directly under the root; deeper down, Read takes it for
    // an element type.
    for (const auto& child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) == "Style") {
            const std::string source = child.attribute("src").value();
            auto sheet = sheets != nullptr && !source.empty() ? sheets->LoadStyleSheet(source) : nullptr;
            if (source.empty()) {
                reader.Report(reader.LineOf(child.offset_debug()),
                              "expected <Style src=\"KEY\"/> naming a style sheet");
            }
            // A sheet that could not be loaded is left out, and the view goes on without it.
            if (sheet) {
                styleSheets.push_back(std::move(sheet));
            }
            continue;
        }
        nodes.push_back(reader.Read(child));
    }
    return std::make_shared<ViewTemplate>(key, std::move(nodes), std::move(styleSheets),
                                          root.attribute("string-table").value());
}

std::shared_ptr<const StyleSheet> ViewLibrary::LoadStyleSheet(std::string_view key) {
    if (auto found = _loadedSheets.find(key); found != _loadedSheets.end()) {
        return found->second;
    }
    if (!AssetFolder::IsValidKey(key)) {
        Log::Error("no style sheet for key '" + std::string(key) + "': expected a file base name");
        return nullptr;
    }
    const auto path = _sheets.PathOf(key);
    const auto text = _sheets.Read(key);
    if (!text) {
        Log::Error("cannot read " + path.string() + ": expected the style sheet of key '" + std::string(key) + "'");
        return nullptr;
    }
    // Kept even when some rules were malformed, so the sheet is parsed once.
    std::shared_ptr<const StyleSheet> sheet = StyleParser::ParseSheet(*text, path.filename().string());
    _loadedSheets.emplace(std::string(key), sheet);
    return sheet;
}

// Looks at the disk, not the cache, and neither reads the file nor logs when it is absent.
bool ViewLibrary::HasStyleSheet(std::string_view key) const {
    return AssetFolder::IsValidKey(key) && std::filesystem::exists(_sheets.PathOf(key));
}

}  // namespace Torvane::Engine::UI
