#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/ViewTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Torvane::Engine {
class Scene;
}

namespace Torvane::Engine::UI {

// Shows a view on its scene's panel. The document's root (a container filling the panel) is made
// from the view on first use, and at the latest when the component starts; documents stack in the
// order they were created, later on top. Destroying the component takes the root off the panel.
class UIDocument : public Component {
public:
    // The view is loaded by key from the ViewLibrary; an empty key gives an empty document.
    explicit UIDocument(std::string viewKey = {});
    explicit UIDocument(std::shared_ptr<const ViewTemplate> view);

    const std::string& ViewKey() const { return _viewKey; }
    // The view the root was made from, or null (missing view file, or none given).
    const std::shared_ptr<const ViewTemplate>& View();
    TemplateContainer& Root();
    std::shared_ptr<TemplateContainer> RootPointer();
    Panel& GetPanel();

    // The panel of `scene`, made when its first document appears and gone with its last one.
    static std::shared_ptr<Panel> PanelOf(const Scene& scene);
    // The panel of the scene manager's current scene, or null without a scene manager or a panel.
    static std::shared_ptr<Panel> CurrentPanel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Build();

    std::string _viewKey;
    std::shared_ptr<const ViewTemplate> _view;
    std::uint64_t _order;
    bool _built = false;
    std::shared_ptr<TemplateContainer> _root;
    std::shared_ptr<Panel> _panel;
};

}  // namespace Torvane::Engine::UI
