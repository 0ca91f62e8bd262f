/*
 * Keeps a window's controls and sends its control events to its handlers. The constructor copies
 * the layout's controls into a deque, whose references stay valid as it grows, and records each
 * one's position under a key built from its name and index; Find, C and Array all look up through
 * that key. Handlers registered with On are keyed by control name only, so Click hands the index
 * on to the handler. Click keeps the desk busy for as long as the handler runs.
 */
#include "ui/form.h"

#include <algorithm>

namespace corvexa {

std::string ControlKey(const std::string &name, int index) {
    // "cmdStep" with index -1 stays "cmdStep"; with index 2 it becomes "cmdStep(2)".
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

Control &ControlArray::operator[](int i) const {
    // i counts from the array's lower bound: with lower 1, element 1 is slot 0. A gap in the
    // indexes is a null slot and throws like an index out of range.
    const int k = i - lower_;
    if (k < 0 || k >= static_cast<int>(elements_.size()) ||
        elements_[static_cast<size_t>(k)] == nullptr) {
        throw std::out_of_range("control array index out of bounds: " + std::to_string(i));
    }
    return *elements_[static_cast<size_t>(k)];
}

void ControlArray::Bind(std::vector<Control *> elements, int lower) {
    elements_ = std::move(elements);
    lower_ = lower;
}

Form::Form(Desk &desk, std::string name, const FormLayout &layout)
    : caption(layout.caption), width(layout.width), height(layout.height),
      backColor(layout.backColor), foreColor(layout.foreColor), font(layout.font), desk_(desk),
      name_(std::move(name)) {
    for (const Control &c : layout.controls) {
        controls_.push_back(c);
        Control &added = controls_.back();
        added.owner = this;
        // A later control with the same name and index replaces the earlier one in the lookup.
        byKey_[ControlKey(added.name, added.index)] = controls_.size() - 1;
    }
}

Form::~Form() = default;

Control *Form::Find(const std::string &name, int index) {
    auto it = byKey_.find(ControlKey(name, index));
    return it == byKey_.end() ? nullptr : &controls_[it->second];
}

Control &Form::C(const std::string &name, int index) {
    Control *c = Find(name, index);
    if (c == nullptr) {
        throw std::out_of_range(name_ + " has no control " + ControlKey(name, index));
    }
    return *c;
}

// Spans the lowest to the highest index used by that name: indexes 1, 2 and 4 give lower 1 and
// four slots, with a null slot for 3. No indexed control gives an empty array with lower 0.
ControlArray Form::Array(const std::string &name) {
    int lo = -1;
    int hi = -1;
    for (const Control &c : controls_) {
        if (c.name == name && c.index >= 0) {
            lo = lo < 0 ? c.index : std::min(lo, c.index);
            hi = std::max(hi, c.index);
        }
    }
    std::vector<Control *> elements;
    if (lo >= 0) {
        for (int i = lo; i <= hi; ++i) {
            elements.push_back(Find(name, i));
        }
    }
    ControlArray a;
    a.Bind(std::move(elements), lo < 0 ? 0 : lo);
    return a;
}

// One handler per control name; a second On for the same name replaces the first.
void Form::On(const std::string &control, std::function<void(int)> handler) {
    handlers_[control] = std::move(handler);
}

void Form::On(const std::string &control, std::function<void()> handler) {
    handlers_[control] = [h = std::move(handler)](int) { h(); };
}

void Form::UserSetWindowState(WindowState state) {
    // The earlier state is remembered only when the window goes into Minimised, so a repeated
    // minimise does not overwrite it with Minimised.
    if (state == WindowState::Minimised && windowState != WindowState::Minimised) {
        restoredState = windowState;
    }
    windowState = state;
}

void Form::Click(const std::string &control, int index) {
    // A window unloaded by its handler is kept by the desk until the outermost busy scope ends.
    const Desk::Busy busy(desk_);
    auto it = handlers_.find(control);
    if (it != handlers_.end()) {
        // A copy: the handler may unload this very window.
        auto handler = it->second;
        handler(index);
    }
}

// The base window reports no state; windows that do report it override this.
std::optional<std::string> Form::StateValue(const std::string &, int) const {
    return std::nullopt;
}

} // namespace corvexa
