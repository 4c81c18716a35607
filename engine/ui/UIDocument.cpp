/*
 * Connects a scene component to a UI panel shared by all documents of the same scene. Accessors
 * that need the root or the panel go through Build, which does its work once and can run before
 * Start. The panel table holds weak pointers while each built document holds a strong one, so the
 * documents, not the table, keep a panel alive.
 */
#include "engine/ui/UIDocument.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ViewLibrary.h"

#include <map>
#include <stdexcept>

namespace Torvane::Engine::UI {
namespace {

// Taken at construction, so stacking does not depend on which document is built first.
std::uint64_t NextOrder() {
    static std::uint64_t next = 0;
    return next++;
}

std::map<const Scene*, std::weak_ptr<Panel>>& Panels() {
    static std::map<const Scene*, std::weak_ptr<Panel>> panels;
    return panels;
}

// The sheet every control's look comes from, when the assets have one.
constexpr std::string_view kBaseSheet = "base";

std::shared_ptr<Panel> PanelFor(const Scene& scene) {
    auto& panels = Panels();
    // Clears entries of panels that are gone, so the table does not keep growing with old scene
    // addresses.
    std::erase_if(panels, [](const auto& entry) { return entry.second.expired(); });
    // Indexing adds an empty entry for a new scene, which is filled in below.
    if (auto existing = panels[&scene].lock()) {
        return existing;
    }
    auto panel = std::make_shared<Panel>();
    if (ViewLibrary::Exists() && ViewLibrary::Current().HasStyleSheet(kBaseSheet)) {
        panel->AddStyleSheet(ViewLibrary::Current().LoadStyleSheet(kBaseSheet));
    }
    panels[&scene] = panel;
    return panel;
}

}  // namespace

UIDocument::UIDocument(std::string viewKey) : _viewKey(std::move(viewKey)), _order(NextOrder()) {}

// Reading the key before moving `view` relies on _viewKey being declared before _view, since
// members are initialised in declaration order.
UIDocument::UIDocument(std::shared_ptr<const ViewTemplate> view)
    : _viewKey(view ? view->Key() : std::string()), _view(std::move(view)), _order(NextOrder()) {}

std::shared_ptr<Panel> UIDocument::PanelOf(const Scene& scene) {
    auto& panels = Panels();
    auto found = panels.find(&scene);
    return found == panels.end() ? nullptr : found->second.lock();
}

std::shared_ptr<Panel> UIDocument::CurrentPanel() {
    return SceneManager::Exists() ? PanelOf(SceneManager::Current().CurrentScene()) : nullptr;
}

const std::shared_ptr<const ViewTemplate>& UIDocument::View() {
    Build();
    return _view;
}

TemplateContainer& UIDocument::Root() { return *RootPointer(); }

std::shared_ptr<TemplateContainer> UIDocument::RootPointer() {
    Build();
    return _root;
}

Panel& UIDocument::GetPanel() {
    Build();
    // After OnDestroy _built stays true, so Build returns early and the panel is null here.
    if (!_panel) {
        throw std::logic_error("the UI document of \"" + GetGameObject().Name() + "\" has no panel: it was destroyed");
    }
    return *_panel;
}

void UIDocument::Start() { Build(); }

void UIDocument::Build() {
    if (_built) {
        return;
    }
    Scene* scene = GetGameObject().GetScene();
    if (scene == nullptr || IsDestroyed()) {
        throw std::logic_error("the UI document of \"" + GetGameObject().Name() + "\" is not in a scene");
    }
    // A view passed to the constructor is used as it is; only a key without a view needs the
    // library.
    if (!_view && !_viewKey.empty()) {
        _view = ViewLibrary::Current().LoadView(_viewKey);
    }
    _root = _view ? _view->Instantiate() : std::make_shared<TemplateContainer>(_viewKey);
    _root->SetName(GetGameObject().Name());
    auto& style = _root->Style();
    style.SetPosition(Position::Absolute);
    style.SetLeft(Length::Pixels(0));
    style.SetTop(Length::Pixels(0));
    style.SetWidth(Length::Percent(100));
    style.SetHeight(Length::Percent(100));
    style.SetPickingMode(PickingMode::Ignore);  // documents below stay reachable through empty parts
    _panel = PanelFor(*scene);
    _panel->AddDocument(_root, _order);
    // Only now: a build that threw (no view library) leaves no half-made document behind.
    _built = true;
}

// The document may never have been built, hence the null check. Releasing the panel lets it go
// with its last holder.
void UIDocument::OnDestroy() {
    if (_root) {
        _root->RemoveFromHierarchy();
    }
    _panel.reset();
}

}  // namespace Torvane::Engine::UI
