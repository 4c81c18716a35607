#pragma once

#include "engine/ui/Field.h"
#include "engine/ui/Label.h"

#include <memory>
#include <string>

namespace Torvane::Engine::UI {

// A bar filled in proportion to its value between a low and a high value, with a title over it.
class ProgressBar : public Field<float> {
public:
    static constexpr std::string_view kTypeName = "ProgressBar";

    ProgressBar();

    const std::string& Title() const { return _title->Text(); }
    void SetTitle(std::string title) { _title->SetText(std::move(title)); }
    float LowValue() const { return _low; }
    float HighValue() const { return _high; }
    void SetRange(float low, float high);
    // The filled share, 0 to 1.
    float Progress() const;

protected:
    void OnValueSet() override;

private:
    std::shared_ptr<Element> _background;
    std::shared_ptr<Element> _progress;
    std::shared_ptr<Label> _title;
    float _low = 0;
    float _high = 100;
};

}  // namespace Torvane::Engine::UI
